#pragma once
#include <cstdint>

namespace Varnel::Database {

// A job is finished when its code is not NotDone; Done means success.
enum class JobDoneBase : std::uint8_t {
    NotDone = 0,
    Done = 1,
    DatabaseNotOpen = 2,
    PrepareFailed = 3,
    BindValuesFail = 4,
    ReadValuesFail = 5,
    ExecuteFail = 6,
    CustomCheckFailed = 7,
};

}  // namespace Varnel::Database

#pragma once
// The keys of the two key-value tables. A row's stored key text is the member's name.
#include <cstdint>
#include <string>

namespace Varnel::Database {

enum class KeyValueDevice : std::int32_t { None = 0, Version = 1, SelectedAccount = 2, Lang = 3, COUNT = 4 };
enum class KeyValueUser : std::int32_t { None = 0, COUNT = 1 };

inline std::string KeyName(KeyValueDevice key) {
    switch (key) {
        case KeyValueDevice::None: return "None";
        case KeyValueDevice::Version: return "Version";
        case KeyValueDevice::SelectedAccount: return "SelectedAccount";
        case KeyValueDevice::Lang: return "Lang";
        case KeyValueDevice::COUNT: return "COUNT";
    }
    return std::to_string(static_cast<int>(key));
}

inline std::string KeyName(KeyValueUser key) {
    switch (key) {
        case KeyValueUser::None: return "None";
        case KeyValueUser::COUNT: return "COUNT";
    }
    return std::to_string(static_cast<int>(key));
}

}  // namespace Varnel::Database

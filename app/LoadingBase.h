#pragma once
// The start-up loading sequence, as far as the local database's start-up loads read it.

namespace Varnel {

class LoadingBase {
public:
    // When true the database's start-up loads sleep 1 ms on the main thread between checks and hand
    // finished jobs back themselves, instead of waiting frame by frame.
    static bool fastStartup;
};

}  // namespace Varnel

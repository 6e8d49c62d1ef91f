#pragma once
// What the game's libraries give the run as they load, one slot per interface the run owns: given
// during static start-up, read on any thread after.
#include <atomic>

namespace Brivo {

template <class T>
class GivenSlot {
public:
    // The one given, else `fallback`.
    static T& Get(T& fallback) {
        T* given = slot().load(std::memory_order_acquire);
        return given ? *given : fallback;
    }
    static void Give(T* given) { slot().store(given, std::memory_order_release); }

private:
    static std::atomic<T*>& slot() {
        static std::atomic<T*> given{nullptr};
        return given;
    }
};

}  // namespace Brivo

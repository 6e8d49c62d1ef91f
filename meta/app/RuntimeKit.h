#pragma once
// Small static helpers of the meta game.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "framework/entity/ESContext.h"

namespace Brivo {

class RuntimeKit {
public:
    // The cached entity while it lives, else the registry's first entity of type T, cached.
    template <class T>
    static T* GetEntityRef(engine::Ref<T>& cache) {
        if (T* cached = cache.Get()) return cached;
        T* found = MorvaneEntitySystem::ESContext::GetFirstEntityAs<T>();
        cache = found;
        return found;
    }
    // Publishes the splash text of one loading stage.
    static void SetSplashLoadingTxt(const std::string& loadingTxt);
    // Activates the first starNum children and deactivates the rest.
    static void SetStarNum(engine::Transform* transform, int starNum);
    // The same on the first child of each child.
    static void SetStarNum(engine::Transform* transform, int starNum, bool child);
    // Only Wi-Fi counts: carrier data and no network are false.
    static bool NetworkConnectState();
    static std::int64_t GetCurrentTimestamp();

    // How a file write ended: ok, or the error (naming the file).
    using WriteDone = std::function<void(bool ok, const std::string& error)>;
    // Replaces the whole file with `bytes` (creating it, truncating a longer old one) on the writer
    // thread; `done` runs on the main thread afterwards. The folder must exist.
    static void WriteBytesFilesAsync(const std::string& filePath, std::vector<std::uint8_t> bytes, WriteDone done = {});
};

}  // namespace Brivo

/*
 * Takes a record from its stored version to the latest by running the registered upgraders in
 * ascending order. Each consumes the previous record and returns the next.
 */
#include "framework/archive/ArchiveUpdater.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/archive/ArchiveUser.h"
#include "framework/archive/BaseBinding.h"
#include "framework/archive/IArchive.h"

namespace MorvaneArchive {

std::unique_ptr<ArchiveData> ArchiveUpdater::Update(std::unique_ptr<ArchiveData> data, bool& newVersion) {
    newVersion = false;
    const BaseBinding& binding = *archive_->Binding();
    const int latest = binding.LatestVersion();
    if (data->Version == latest) return data;

    // With history 1, 2, 4, 5 and a record of version 2, the chain is 2, 4, 5. The first entry is
    // the record's own version, so the loop starts at 1 and runs the upgraders of 4 and 5.
    std::vector<int> chain;
    for (int v : binding.VersionHistory())
        if (v >= data->Version && v <= latest) chain.push_back(v);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        engine::Log::Info(fmt::format("[Archive][存档升级] 用户：{0} 从 {1}-->{2}", ArchiveUser::Mask(archive_->User()),
                                      chain[i - 1], chain[i]));
        const ArchiveBindingItem& item = binding.GetVersionBinding(chain[i]);
        if (!item.Updater)
            throw MorvaneUtils::NullEntryError("archive version " + std::to_string(chain[i]) +
                                               " has no upgrader from version " + std::to_string(chain[i - 1]));
        data = item.Updater(std::move(data));
    }
    // The version stamp itself is set by the write that follows.
    newVersion = true;
    return data;
}

}  // namespace MorvaneArchive

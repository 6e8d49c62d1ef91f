#include "framework/archive/ArchiveCreator.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/archive/ArchiveUser.h"
#include "framework/archive/BaseBinding.h"
#include "framework/archive/IArchive.h"

namespace MorvaneArchive {

std::unique_ptr<ArchiveData> ArchiveCreator::Create(const BaseBinding& binding) {
    const ArchiveBindingItem& item = binding.GetVersionBinding(binding.LatestVersion());
    engine::Log::Info(fmt::format("[Archive][构建存档] 用户名：{0} 版本号： {1} 数据类型：{2}",
                                  ArchiveUser::Mask(archive_->User()), item.Version, item.DataType.Name));
    std::unique_ptr<ArchiveData> data = item.Creator();
    if (!data) throw MorvaneUtils::NullEntryError("the creator of archive version " + std::to_string(item.Version) + " gave no record");
    data->InitialVersion = item.Version;
    data->CreateTimeStampMs = archive_->TimestampNow();
    return data;
}

}  // namespace MorvaneArchive

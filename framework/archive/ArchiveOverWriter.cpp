#include "framework/archive/ArchiveOverWriter.h"

#include "engine/core/Log.h"
#include "framework/archive/ArchiveData.h"
#include "framework/archive/ArchiveReader.h"
#include "framework/archive/ArchiveStorage.h"
#include "framework/archive/ArchiveUser.h"
#include "framework/archive/BaseBinding.h"
#include "framework/archive/IArchive.h"
#include "framework/common/Errors.h"

namespace MorvaneArchive {

bool ArchiveOverWriter::WriteToLocal(const std::string& user, const std::string& content) {
    std::unique_ptr<BaseBinding> made;
    const BaseBinding* binding = archive_->Binding();
    if (!binding) binding = (made = makeBinding_()).get();
    if (!binding) throw MorvaneUtils::NullEntryError("the archive has no binding of record versions");
    try {
        // A broken download must not replace a good local archive.
        ArchiveReader::Parse(*binding, content);
    } catch (const ArchiveFormatError& e) {
        engine::Log::Error(ArchiveUser::MaskIn("[Archive] The archive given for user " + user +
                                                   " was not stored, the stored one is kept: " + e.what(),
                                               user));
        return false;
    }
    ArchiveStorage::StoreNow(*archive_, user, content);
    return true;
}

}  // namespace MorvaneArchive

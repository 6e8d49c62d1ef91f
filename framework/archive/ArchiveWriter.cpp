#include "framework/archive/ArchiveWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/prefs/Prefs.h"
#include "framework/archive/ArchiveData.h"
#include "framework/archive/ArchiveStorage.h"
#include "framework/archive/ArchiveUser.h"
#include "framework/archive/IArchive.h"

namespace MorvaneArchive {
namespace {
void Failed(const std::string& message) {
    engine::Log::Error(message);
    ArchiveStorage::NoteFailedWrite(message);
}
}  // namespace

void ArchiveWriter::Write(ArchiveData& data, int version, bool sync) {
    data.Version = version;
    data.WriteTimeStampMs = archive_->TimestampNow();
    buffer_.clear();
    data.AppendJson(buffer_);
    if (sync) Flush();
}

void ArchiveWriter::OnUpdate() {
    if (buffer_.empty()) return;
    if (writing_ && archive_->UseFileMode()) return;
    std::string text = std::move(buffer_);
    buffer_.clear();
    if (archive_->UseFileMode()) {
        StartFileWrite(std::move(text));
        return;
    }
    try {
        ArchiveStorage::StoreNow(*archive_, archive_->User(), text);
    } catch (const ArchiveStorageError& e) {
        // The value is set in the store; only its file is behind, and the store's next save catches up.
        engine::Log::Error(std::string("[Archive] ") + e.what());
    }
}

void ArchiveWriter::Flush() {
    std::string text;
    if (!buffer_.empty()) {
        text = std::move(buffer_);
    } else if (inFlightText_) {
        text = *inFlightText_;
    } else {
        return;
    }
    buffer_.clear();
    try {
        ArchiveStorage::StoreNow(*archive_, archive_->User(), text);
    } catch (...) {
        buffer_ = std::move(text);
        throw;
    }
    // Writes still in flight carry older text: their completions now only remove their temporaries.
    ++writeID_;
    inFlightText_.reset();
    writing_ = false;
}

void ArchiveWriter::StartFileWrite(std::string text) {
    const int id = ++writeID_;
    const std::string user = archive_->User();
    const std::string savePath = archive_->GetCurrentFileSavePath();
    const std::string tempPath = ArchiveStorage::NextTemporaryPath(user, archive_->TimestampNow());
    inFlightText_ = text;
    writing_ = true;
    // The completion may come after this writer was replaced; it keeps the writer alive till then.
    engine::Files::WriteAllTextAsync(tempPath, std::move(text),
                                     [self = shared_from_this(), id, user, tempPath, savePath](const engine::FileResult& r) {
                                         self->FinishFileWrite(id, user, tempPath, savePath, r);
                                     });
}

void ArchiveWriter::FinishFileWrite(int id, const std::string& user, const std::string& tempPath,
                                    const std::string& savePath, const engine::FileResult& result) {
    ArchiveStorage::ReleaseTemporaryPath(tempPath);
    if (id == writeID_) writing_ = false;  // the buffered saves may go now
    if (!result) {
        engine::Files::Delete(tempPath);
        Failed(ArchiveUser::MaskIn("[Archive] The archive " + savePath + " could not be written: " + result.error, user));
        return;
    }
    if (id < writeID_) {
        engine::Files::Delete(tempPath);
        return;
    }
    // One rename: the save file is the old archive or the new one at every moment.
    const engine::FileResult moved = engine::Files::Move(tempPath, savePath, true);
    if (!moved) {
        engine::Files::Delete(tempPath);
        Failed(ArchiveUser::MaskIn("[Archive] The archive " + savePath + " could not be written: " + moved.error, user));
        return;
    }
    inFlightText_.reset();
}

}  // namespace MorvaneArchive

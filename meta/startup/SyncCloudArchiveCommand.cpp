/*
 * Fetches the cloud save in up to three chained channel calls: initialise, list the key versions,
 * and download the content only if the local version is behind. A failure repeats just the call
 * that failed, and both outcomes of the comparison end in CompleteSync.
 */
#include "meta/startup/SyncCloudArchiveCommand.h"

#include "framework/archive/Archive.h"
#include "framework/timer/TimerManager.h"
#include "meta/app/App.h"
#include "meta/archive/ArchiveKit.h"
#include "sdk/core/PellonSdk.h"

namespace Brivo {

// The step comes as a member pointer so that the chain resumes where it broke: a failed key list
// repeats SyncArchive without initialising again.
void SyncCloudArchiveCommand::RetryLater(void (SyncCloudArchiveCommand::*step)()) {
    MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(kRetrySeconds, [this, step] { (this->*step)(); });
}

void SyncCloudArchiveCommand::InitializeCloudArchive() {
    Pellon::PellonSdk::Instance()->CloudArchive_Initialize(
        [this] { SyncArchive(); }, [this](const std::string&) { RetryLater(&SyncCloudArchiveCommand::InitializeCloudArchive); });
}

void SyncCloudArchiveCommand::SyncArchive() {
    Pellon::PellonSdk::Instance()->CloudArchive_GetKeys(
        [this](const Pellon::CloudArchiveGetKeysResult& result) {
            for (const auto& entry : result.KeyVersion) {
                if (entry.key != ArchiveKit::CLOUD_ARCHIVE_KEY) continue;
                const std::int64_t local = ArchiveKit::GetCloudArchiveLocalVersion(App::SDKUserID);
                // A negative local version takes the cloud copy whatever its number. Otherwise
                // only a newer one wins: local 4 against cloud 5 downloads, 5 against 5 keeps the
                // local file.
                if (local < 0 || local < entry.version) {
                    UseCloudArchive();
                    return;
                }
                break;
            }
            // Reached when the cloud has no such key or nothing newer; the local file is not
            // touched.
            CompleteSync();
        },
        [this](const std::string&) { RetryLater(&SyncCloudArchiveCommand::SyncArchive); });
}

void SyncCloudArchiveCommand::UseCloudArchive() {
    Pellon::PellonSdk::Instance()->CloudArchive_GetData(
        ArchiveKit::CLOUD_ARCHIVE_KEY,
        [this](const Pellon::CloudArchiveGetDateResult& result) {
            MorvaneArchive::Archive::OverWriteToLocalFile(App::SDKUserID, result.Content);
            CompleteSync();
        },
        [this](const std::string&) { RetryLater(&SyncCloudArchiveCommand::UseCloudArchive); });
}

}  // namespace Brivo

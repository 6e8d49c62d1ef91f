#pragma once
// Cloud-save download before the archive is loaded. Queued as a step it completes at once; the
// download runs only when started by InitializeCloudArchive. Each failing channel call is retried
// after 3 s. A cloud archive the archive cannot read is refused and the local file kept.
#include "framework/command/TaskCommand.h"

namespace Brivo {

class SyncCloudArchiveCommand : public MorvaneUtils::TaskCommand {
public:
    static constexpr float kRetrySeconds = 3.0f;

    void InitializeCloudArchive();
    void SyncArchive();
    void UseCloudArchive();
    void CompleteSync() { NoticeComplete(); }

protected:
    void OnExecute() override { NoticeComplete(); }

private:
    void RetryLater(void (SyncCloudArchiveCommand::*step)());
};

}  // namespace Brivo

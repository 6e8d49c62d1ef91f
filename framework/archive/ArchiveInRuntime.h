#pragma once
// The archive service: one long-lived object (scene object "MORVANE_ARCHIVE", kept across scene
// loads, created on first use under a lock) that owns the loaded record, the user, the clock of the
// time stamps, the registry of record versions and the worker objects that create, read, upgrade
// and write the record. It knows nothing of the game's fields: the game's registry is created by
// its class name, "MorvaneArchive.Binding".
//
// Storage: file mode ("<data folder>/__morvane.archive.<user>.bin") on Linux, Windows, iPhone and
// Android; the preferences store ("_morvane.archive.<user>") on the web; any other platform raises.
// Whatever is buffered is stored before a second Initialize reads anew, and when the application
// pauses, quits or the service is destroyed.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/archive/ArchiveCreator.h"
#include "framework/archive/ArchiveData.h"
#include "framework/archive/ArchiveOverWriter.h"
#include "framework/archive/ArchiveReader.h"
#include "framework/archive/ArchiveUpdater.h"
#include "framework/archive/ArchiveWriter.h"
#include "framework/archive/BaseBinding.h"
#include "framework/archive/IArchive.h"

namespace MorvaneArchive {

class ArchiveInRuntime : public engine::Component, public IArchive {
public:
    static constexpr const char* kBindingTypeName = "MorvaneArchive.Binding";

    ArchiveInRuntime();
    ~ArchiveInRuntime() override;

    static ArchiveInRuntime* Instance();

    // Opens the archive of the given user; afterwards RawData holds the user's record at the
    // latest version. Raises FrameworkError for a user id outside letters, digits, "-" and "_"
    // (before anything changes) and when no binding is registered.
    void Initialize(InitializeParams initializeParams) override;
    // Serialises the record now; the next frame stores it. Nothing before the first Initialize.
    void Save() override;
    bool OverWriteToLocalFile(const std::string& user, const std::string& content) override;

    bool UseFileMode() const override;
    std::string GetCurrentFileSavePath() const override { return GetFileSavePath(user_); }
    std::string GetCurrentPrefsKey() const override { return GetPrefsKey(user_); }
    std::string GetFileSavePath(const std::string& user) const override;
    std::string GetPrefsKey(const std::string& user) const override;
    const std::string& User() const override { return user_; }
    // Unix time in milliseconds of the clock given to Initialize, advanced by real time only.
    std::int64_t TimestampNow() const override;
    double DateTimeOffset() const { return dateTimeOffset_; }

    ArchiveCreator* Creator() const override { return creator_.get(); }
    ArchiveUpdater* Updater() const override { return updater_.get(); }
    ArchiveWriter* Writer() const override { return writer_.get(); }
    ArchiveReader* Reader() const { return reader_.get(); }
    ArchiveOverWriter* OverWriter() const { return overWriter_.get(); }
    BaseBinding* Binding() const override { return binding_.get(); }
    ArchiveData* RawData() const override { return rawData_.get(); }

    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Tests open the archive with a registry of their own; empty restores the game's.
    static void SetBindingTypeNameForTests(std::string name);

private:
    void SetUp();
    std::unique_ptr<BaseBinding> MakeBinding() const;
    // Stores what is buffered; on a notice a failure can only be logged.
    void FlushLogged();
    void DetachWorkers();

    double dateTimeOffset_ = 0.0;
    std::string user_;
    std::shared_ptr<ArchiveUpdater> updater_;
    std::shared_ptr<ArchiveReader> reader_;
    std::shared_ptr<ArchiveCreator> creator_;
    std::shared_ptr<ArchiveWriter> writer_;
    std::unique_ptr<ArchiveOverWriter> overWriter_;
    std::unique_ptr<BaseBinding> binding_;
    std::unique_ptr<ArchiveData> rawData_;

    static inline std::mutex lock_;
    static inline engine::Ref<ArchiveInRuntime> instance_;
};

}  // namespace MorvaneArchive

#include "framework/archive/ArchiveInRuntime.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/AppInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/archive/ArchiveStorage.h"
#include "framework/archive/ArchiveUser.h"
#include "framework/common/Errors.h"

namespace MorvaneArchive {
namespace {

std::string& BindingTypeName() {
    static std::string name = ArchiveInRuntime::kBindingTypeName;
    return name;
}

[[noreturn]] void ThrowNoBinding() {
    throw MorvaneUtils::FrameworkError("未生成Binding,打开存档管理 'Morvane/Archive/存档管理' 会自动构建");
}

}  // namespace

ArchiveInRuntime::ArchiveInRuntime() = default;
ArchiveInRuntime::~ArchiveInRuntime() = default;

ArchiveInRuntime* ArchiveInRuntime::Instance() {
    if (ArchiveInRuntime* present = instance_.Get()) return present;
    std::lock_guard lock(lock_);
    if (ArchiveInRuntime* present = instance_.Get()) return present;
    engine::SceneObject* object = engine::SceneObject::Create("MORVANE_ARCHIVE");
    auto* created = object->AddComponent<ArchiveInRuntime>();
    instance_ = created;
    created->SetUp();
    return created;
}

void ArchiveInRuntime::SetUp() {
    engine::SceneObject::DontDestroyOnLoad(gameObject());
    overWriter_ = std::make_unique<ArchiveOverWriter>(this, [this] { return MakeBinding(); });
}

void ArchiveInRuntime::SetBindingTypeNameForTests(std::string name) {
    BindingTypeName() = name.empty() ? std::string(kBindingTypeName) : std::move(name);
}

std::unique_ptr<BaseBinding> ArchiveInRuntime::MakeBinding() const {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(BindingTypeName());
    if (!type) ThrowNoBinding();
    std::unique_ptr<engine::Object> object = type->create();
    auto* binding = dynamic_cast<BaseBinding*>(object.get());
    if (!binding) return nullptr;
    object.release();
    return std::unique_ptr<BaseBinding>(binding);
}

void ArchiveInRuntime::Initialize(InitializeParams initializeParams) {
    if (!initializeParams.DateTimeNow) initializeParams.DateTimeNow = DateTime::Now();
    if (initializeParams.User.empty()) initializeParams.User = "default";
    ArchiveUser::Check(initializeParams.User);

    dateTimeOffset_ = initializeParams.DateTimeNow->ToUniversalSeconds() - engine::Time::realtimeSinceStartupAsDouble();

    if (!engine::TypeRegistry::Find(BindingTypeName())) ThrowNoBinding();
    // The archive is read anew below: what the last one still buffers must be stored first.
    if (writer_) writer_->Flush();

    const bool sameUser = user_ == initializeParams.User;
    user_ = initializeParams.User;
    binding_ = MakeBinding();

    DetachWorkers();
    creator_ = std::make_shared<ArchiveCreator>(this);
    reader_ = std::make_shared<ArchiveReader>(this);
    writer_ = std::make_shared<ArchiveWriter>(this);
    updater_ = std::make_shared<ArchiveUpdater>(this);

    try {
        rawData_ = reader_->Read();
    } catch (...) {
        // The next save would store the other user's record under this user's name.
        if (!sameUser) rawData_.reset();
        throw;
    }
}

void ArchiveInRuntime::Save() {
    if (writer_ && rawData_ && binding_) writer_->Write(*rawData_, binding_->LatestVersion(), false);
}

bool ArchiveInRuntime::OverWriteToLocalFile(const std::string& user, const std::string& content) {
    const std::string& owner = user.empty() ? std::string("default") : user;
    ArchiveUser::Check(owner);
    return overWriter_->WriteToLocal(owner, content);
}

bool ArchiveInRuntime::UseFileMode() const {
    switch (const auto platform = engine::AppInfo::platform()) {
        case engine::RuntimePlatform::LinuxPlayer:
        case engine::RuntimePlatform::WindowsPlayer:
        case engine::RuntimePlatform::IPhonePlayer:
        case engine::RuntimePlatform::Android:
            return true;
        case engine::RuntimePlatform::WebGLPlayer:
            return false;
        default:
            throw MorvaneUtils::FrameworkError("未适配的平台：" + std::string(engine::AppInfo::PlatformName(platform)));
    }
}

std::string ArchiveInRuntime::GetFileSavePath(const std::string& user) const {
    return engine::AppInfo::persistentDataPath() + "/__morvane.archive." + user + ".bin";
}

std::string ArchiveInRuntime::GetPrefsKey(const std::string& user) const { return "_morvane.archive." + user; }

std::int64_t ArchiveInRuntime::TimestampNow() const {
    const double ms = (dateTimeOffset_ + engine::Time::realtimeSinceStartupAsDouble()) * 1000.0;
    // Out of range (infinite included) gives the smallest value, as the platform's conversion does.
    if (!(ms > -9223372036854775808.0 && ms < 9223372036854775808.0)) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(ms);
}

void ArchiveInRuntime::Update() {
    if (writer_) writer_->OnUpdate();
}

void ArchiveInRuntime::FlushLogged() {
    if (!writer_) return;
    try {
        writer_->Flush();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Archive] ") + e.what());
    }
}

void ArchiveInRuntime::OnApplicationPause(bool paused) {
    // A paused phone app may be killed without another frame.
    if (paused) FlushLogged();
}

void ArchiveInRuntime::OnApplicationQuit() { FlushLogged(); }

void ArchiveInRuntime::OnDestroy() {
    FlushLogged();
    DetachWorkers();
}

void ArchiveInRuntime::DetachWorkers() {
    if (reader_) reader_->Dispose();
    if (updater_) updater_->Dispose();
    if (writer_) writer_->Dispose();
    if (creator_) creator_->Dispose();
    reader_.reset();
    updater_.reset();
    writer_.reset();
    creator_.reset();
}

}  // namespace MorvaneArchive

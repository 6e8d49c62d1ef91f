/*
 * Turns assert, exception and error lines from the engine log into server reports, limited by the
 * shared budget Log::ExceptionsToLog. HandleLog holds the Log lock while it reports, so a line
 * logged meanwhile does not start another report. On the main thread the report goes out directly;
 * from another thread it is queued, and ForwardToMainThread takes the lock and counts the budget
 * there. When the budget runs out, the crash reporter's exception capture is switched off too.
 */
#include "core/config/FeatureOnOffAssetBase.h"
#include "app/loading/LoadingBase.h"
#include "core/logging/Log.h"
#include "app/root/MainBase.h"
#include "engine/platform/CrashReporter.h"
#include "playerdata/settings/SettingsBase.h"

namespace Varnel {

engine::Log::CallbackId LoadingBase::logHookId_ = 0;

namespace {

void CaptureOff() {
    if (engine::CrashReporter::captureExceptions()) engine::CrashReporter::SetCaptureExceptions(false);
}

std::string FixStackTrace(std::string stackTrace) {
    if (stackTrace.empty()) stackTrace = "null " + MainBase::GetStackTraceString(2);
    return stackTrace;
}

// Until the feature switches are loaded the switch keeps its shipped default (on).
bool RelogBuiltInErrors() {
    SettingsBase* settings = SettingsBase::_instance.Get();
    if (!settings || !settings->featuresAssetBase) return true;
    return settings->featuresAssetBase->sendBuiltInErrorsToLudraCloudDiagnostics;
}

}  // namespace

void LoadingBase::InstallLogHook() {
    // Removing first keeps a single registration: a second install would otherwise overwrite the
    // first callback's id, and that callback could no longer be removed.
    RemoveLogHook();
    logHookId_ = engine::Log::AddCallback(&LoadingBase::HandleLog);
}

void LoadingBase::RemoveLogHook() {
    // Id 0 stands for no registered callback, so a second removal, or one before any install, does
    // nothing.
    if (logHookId_ != 0) engine::Log::RemoveCallback(logHookId_);
    logHookId_ = 0;
}

void LoadingBase::HandleLog(const std::string& text, const std::string& stackTrace, engine::LogType type) {
    switch (type) {
        case engine::LogType::Warning:
        case engine::LogType::Log:
            return;
        case engine::LogType::Assert:
        case engine::LogType::Exception:
            if (!Log::GetLock()) return;
            HandleLog_SendToServer(text, stackTrace, type);
            Log::ReleaseLock();
            return;
        case engine::LogType::Error:
            if (!Log::GetLock()) return;
            // The re-logged exception comes straight back here while the lock is held, and is ignored.
            if (HandleLog_SendToServer(text, stackTrace, type) && RelogBuiltInErrors())
                engine::Log::Write(engine::LogType::Exception, Log::ModifyMessage(text));
            Log::ReleaseLock();
            return;
    }
}

// Returns true when the message was sent or queued and false when it was dropped; HandleLog
// re-logs an error only on true.
bool LoadingBase::HandleLog_SendToServer(const std::string& text, std::string stackTrace, engine::LogType type) {
    const std::string typeName(engine::LogTypeName(type));
    if (!MainBase::IsLudraMainThread()) {
        // Read without the lock: the budget is only counted on the main thread.
        if (Log::ExceptionsToLog.load() <= 0) return false;
        if (!MainBase::RootExists()) return false;
        std::string message = "Thread " + typeName + ": " + text;
        stackTrace = FixStackTrace(std::move(stackTrace));
        // The closure owns both strings, so it does not depend on the callback's arguments or
        // these locals still existing when it runs.
        MainBase::CallOnMainThread([message = std::move(message), stackTrace = std::move(stackTrace)] {
            ForwardToMainThread(message, stackTrace);
        });
        return true;
    }
    if (Log::ExceptionsToLog.load() <= 0) {
        CaptureOff();
        return false;
    }
    // fetch_sub returns the value before the subtraction: with 1 left, 1 - 1 gives 0, so capture
    // goes off, yet this last report is still sent.
    if (Log::ExceptionsToLog.fetch_sub(1) - 1 <= 0) CaptureOff();
    Log::SetCustomMetaData();
    stackTrace = FixStackTrace(std::move(stackTrace));
    MainBase::SendErrorMessageToServer(typeName + ": " + text, stackTrace, 2);
    return true;
}

void LoadingBase::ForwardToMainThread(const std::string& message, const std::string& stackTrace) {
    // A report in progress means the worker's line is already in the engine log; only the report is skipped.
    if (!Log::GetLock()) return;
    // Checked again because the budget may have run out since queueing: with 1 left, two workers
    // can both queue, the first call here takes it to 0 and the second sends nothing.
    if (Log::ExceptionsToLog.load() > 0) {
        if (Log::ExceptionsToLog.fetch_sub(1) - 1 <= 0) CaptureOff();
        Log::SetCustomMetaData();
        MainBase::SendErrorMessageToServer(message, stackTrace, 2);
    } else {
        CaptureOff();
    }
    Log::ReleaseLock();
}

}  // namespace Varnel

/*
 * Sends the program's log lines to the engine log and, for errors, also to a reporting host
 * installed through SetHost. ErrorLock admits one error report at a time; an error that finds it
 * taken is written as a plain line, so an error raised inside a report cannot start another.
 * Errors on the main thread are reported in place, while those of other threads are queued to it
 * together with their stack. ExceptionsToLog is the number of full reports left; at zero, errors
 * go to the engine log with the metadata attached.
 */
#include "core/logging/Log.h"

#include <utility>

#include "core/tools/Tools.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Varnel {

std::atomic<bool> Log::ShowTimestamp{false};
std::atomic<bool> Log::ShowFrameNumber{false};
std::atomic<std::int32_t> Log::FrameCount{0};
std::atomic<std::int32_t> Log::ExceptionsToLog{0};
Log::DSetCustomMetadata Log::CallbackSetCustomMetadata;
std::atomic<std::int32_t> Log::ErrorLock{0};

namespace {
constexpr std::string_view kSeparator = "       ";  // seven blanks

// constinit makes this null before any dynamic initialisation, so a line logged by another static
// object's constructor finds no host. The pointer is not owned: the host must stay alive while it
// is installed.
constinit std::atomic<const LogHost*> gHost{nullptr};

// Pairs with the release store in SetHost: a thread that sees the pointer also sees everything
// written to the host before it was installed.
const LogHost* Host() { return gHost.load(std::memory_order_acquire); }
bool SettingsExist() {
    const LogHost* host = Host();
    return host && host->SettingsExist();
}
bool IsMainThread() {
    const LogHost* host = Host();
    // Without a host no thread counts as the main one. WriteError then takes the threaded path,
    // which finds no host either and writes a plain line.
    return host && host->IsMainThread();
}
std::string MetaData() {
    const LogHost* host = Host();
    return host ? host->ErrorReportingMetaData() : std::string("main null");
}
}  // namespace

void Log::SetHost(const LogHost* host) { gHost.store(host, std::memory_order_release); }

std::string Log::ModifyMessage(std::string_view message) {
    const bool timestamp = ShowTimestamp.load();
    const bool frame = ShowFrameNumber.load();
    // Until settings exist the flags are ignored and both time and frame are put in front, as in
    // "<time> f120" before the message. Past this point at most one of the two flags is set, so
    // the steps below add one prefix or none.
    if ((timestamp && frame) || !SettingsExist())
        return Tools::timeString() + " f" + std::to_string(FrameCount.load()) + std::string(kSeparator) +
               std::string(message);
    std::string out(message);
    if (timestamp) out = Tools::timeString() + std::string(kSeparator) + out;
    if (frame) out = std::to_string(FrameCount.load()) + std::string(kSeparator) + out;
    return out;
}

bool Log::GetLock() {
    std::int32_t expected = 0;
    // Does not wait, and is not re-entrant: a second attempt by the thread that already holds the
    // lock fails as well.
    return ErrorLock.compare_exchange_strong(expected, 1);
}

void Log::ReleaseLock() {
    // Resets the lock whatever it held; a value other than 1 means a release without a matching
    // GetLock. That is written straight to the engine log, since WriteError would take the lock
    // again.
    const std::int32_t found = ErrorLock.exchange(0);
    if (found != 1) engine::Log::Error("Release lock bad existing value " + std::to_string(found));
}

void Log::SetCustomMetaData() {
    if (!CallbackSetCustomMetadata || !IsMainThread()) return;
    try {
        CallbackSetCustomMetadata();
    } catch (const std::exception& e) {
        // A failing callback is logged and swallowed here, so the report goes on and the caller
        // still reaches ReleaseLock.
        engine::Log::Error(std::string("Set custom metadata failed ") + e.what() + "\nStackTrace: " +
                           engine::Log::CurrentStackTrace());
    }
}

bool Log::SendToLudraCloudDiagnostics() {
    const LogHost* host = Host();
    return !host || host->SendToCloudDiagnostics();
}

void Log::ReportOnMainThread(const engine::Object* context, std::string_view message) {
    SetCustomMetaData();
    const std::string metadata = MetaData();
    // With ExceptionsToLog at 2, two errors are reported in full and the third ends here. It
    // starts at 0, so no error is sent to the host until the value is raised. WriteError calls
    // this while holding ErrorLock, which keeps the check and the decrement below from
    // interleaving with another report.
    if (ExceptionsToLog.load() <= 0) {
        engine::Log::Error(ModifyMessage(message) + "\n" + metadata, context);
        return;
    }
    ExceptionsToLog.fetch_sub(1);
    if (const LogHost* host = Host()) host->SendErrorMessageToServer(std::string(message), {}, 2);
    if (SendToLudraCloudDiagnostics())
        engine::Log::Write(engine::LogType::Exception, ModifyMessage(message));
    else
        engine::Log::Error(ModifyMessage(message));
    engine::Log::Info("metadatas: " + metadata, context);
}

void Log::WriteError(std::string_view message) { WriteError(nullptr, message); }

void Log::WriteUnreported(const engine::Object* context, std::string_view message) {
    // Another report holds the lock (or this error arose inside one): no report, but the line is kept.
    // The engine log hook sees the lock taken and leaves this line alone, so nothing loops.
    engine::Log::Error(ModifyMessage(message), context);
}

void Log::WriteError(const engine::Object* context, std::string_view message) {
    // Must return without ReleaseLock: the lock belongs to the report that is still running.
    if (!GetLock()) {
        WriteUnreported(context, message);
        return;
    }
    if (!IsMainThread())
        WriteErrorThreadedImpl(message);
    else
        ReportOnMainThread(context, message);
    ReleaseLock();
}

void Log::WriteErrorThreaded(std::string_view message) {
    if (!GetLock()) {
        // The prefix is added here because WriteErrorThreadedImpl, which otherwise adds it, is
        // skipped.
        WriteUnreported(nullptr, "Thread " + std::string(message));
        return;
    }
    WriteErrorThreadedImpl(message);
    ReleaseLock();
}

void Log::WriteErrorThreaded(const engine::Object*, std::string_view message) { WriteErrorThreaded(message); }

void Log::WriteErrorThreadedImpl(std::string_view message) {
    std::string text = "Thread " + std::string(message);
    const LogHost* host = Host();
    if (!host || !host->RootExists()) {
        engine::Log::Error(ModifyMessage(text));
        return;
    }
    // Taken now, on the failing thread; inside the queued function the stack would be that of the
    // main thread.
    std::string stack = host->StackTrace(3);
    // The function owns its strings because `message` is only a view, and the caller's buffer may
    // be gone when the main thread gets to it.
    host->CallOnMainThread([text = std::move(text), stack = std::move(stack)] {
        // The lock is taken afresh, as the one held while queueing covers just that step. If the
        // host ran the function at once, that lock would still be held and the error would become
        // a plain line.
        if (!GetLock()) {
            WriteUnreported(nullptr, text);
            return;
        }
        SetCustomMetaData();
        const std::string metadata = MetaData();
        if (ExceptionsToLog.load() <= 0) {
            engine::Log::Error(ModifyMessage(text) + "\n" + metadata);
        } else {
            ExceptionsToLog.fetch_sub(1);
            // The host is read again because this runs later, when another one, or none, may be
            // installed.
            if (const LogHost* h = Host()) h->SendErrorMessageToServer(text, stack, 2);
            if (SendToLudraCloudDiagnostics())
                engine::Log::Write(engine::LogType::Exception, ModifyMessage(text));
            else
                engine::Log::Error(ModifyMessage(text));
            engine::Log::Info("metadatas: " + metadata);
        }
        ReleaseLock();
    });
}

void Log::WriteDebug(std::string_view typeName, std::string_view message) {
    // Without a prefix the line is put together in the thread's kept buffer; one written while the
    // buffer is in use (from a log callback) is made on its own.
    static thread_local std::string line;
    static thread_local bool lineInUse = false;
    if (lineInUse || ShowTimestamp.load() || ShowFrameNumber.load() || !SettingsExist()) {
        engine::Log::Info(ModifyMessage(std::string(typeName) + ": " + std::string(message)));
        return;
    }
    // The destructor clears the flag even if the engine log throws; otherwise this thread would
    // never use the kept buffer again.
    struct InUse {
        InUse() { lineInUse = true; }
        ~InUse() { lineInUse = false; }
    } const inUse;
    // assign reuses the capacity left by earlier lines, so most lines need no new allocation once
    // the buffer has grown.
    line.assign(typeName);
    line += ": ";
    line += message;
    engine::Log::Info(line);
}

void Log::WriteDebug(const engine::Object* context, std::string_view message) {
    // A null context gives an empty name, and the line then starts with ": ".
    engine::Log::Info(ModifyMessage(std::string(context ? context->name() : "") + ": " + std::string(message)),
                      context);
}

bool Log::ShowDebugDetailed(std::int32_t level) {
    const LogHost* host = Host();
    // Without a host, detailed lines of every level are shown.
    return !host || host->ShowDebugDetailed(level);
}

void Log::WriteDebugDetailed(std::string_view typeName, std::string_view message, std::int32_t level) {
    if (ShowDebugDetailed(level)) WriteDebug(typeName, message);
}

void Log::WriteDebugDetailed(const engine::Object* context, std::string_view typeName, std::string_view message,
                             std::int32_t level) {
    // The level is checked first, so a suppressed line costs no string building.
    if (ShowDebugDetailed(level))
        engine::Log::Info(ModifyMessage(std::string(typeName) + ": " + std::string(message)), context);
}

void Log::WriteWarning(std::string_view typeName, std::string_view message) {
    engine::Log::Warning(ModifyMessage(std::string(typeName) + ": " + std::string(message)));
}

void Log::WriteWarning(const engine::Object* context, std::string_view message) {
    // Unlike the overload with a type name, this one puts no name in front; the object is just
    // handed on to the engine log.
    engine::Log::Warning(ModifyMessage(message), context);
}

void Log::WriteWarningNonEditor(std::string_view message) { engine::Log::Warning(ModifyMessage(message)); }

void Log::WriteWarningNonEditor(const engine::Object* context, std::string_view message) {
    engine::Log::Warning(ModifyMessage(message), context);
}

}  // namespace Varnel

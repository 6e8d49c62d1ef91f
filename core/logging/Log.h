#pragma once
// The runner side's logging facade. WriteError decorates the line with the local time and the frame
// number, and turns the first errors of a play session (the ExceptionsToLog budget) into error reports
// for the application root. Errors raised on other threads reach the main thread through the root's
// call list. ErrorLock keeps reports from re-entering each other: nobody ever waits for it; an error
// that finds it held is written to the engine log without a report. Every operation may be called
// on any thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace Varnel {

// What the log asks of the running game: its settings and its application root (the main thread,
// the error reports, the root's call list). The root's library gives one as it loads; without it
// the log sees neither settings nor a root and writes every line to the engine log.
class LogHost {
public:
    virtual bool SettingsExist() const = 0;
    // The settings' detailed debug levels include every bit of `level` (true without settings).
    virtual bool ShowDebugDetailed(std::int32_t level) const = 0;
    // Reported errors go to the cloud diagnostics (true without settings).
    virtual bool SendToCloudDiagnostics() const = 0;
    virtual bool IsMainThread() const = 0;
    virtual bool RootExists() const = 0;
    virtual std::string ErrorReportingMetaData() const = 0;
    virtual std::string StackTrace(int skipFrames) const = 0;
    virtual void SendErrorMessageToServer(const std::string& message, std::string stackTrace,
                                          int skipFrames) const = 0;
    virtual void CallOnMainThread(std::function<void()> callback) const = 0;

protected:
    constexpr LogHost() = default;
    ~LogHost() = default;
};

class Log {
public:
    enum DetailedDebugLevels : std::int32_t {
        DLevel1 = 1,
        DLevel2 = 2,
        DLevel3 = 4,
        DLevel4 = 8,
        DLevel5 = 16,
        DInputs = 16,
        DMultiplayer = 32,
        DNetwork = 64,
        DDatabase = 128,
    };
    using DSetCustomMetadata = std::function<void()>;

    static std::atomic<bool> ShowTimestamp;
    static std::atomic<bool> ShowFrameNumber;
    static std::atomic<std::int32_t> FrameCount;
    // Errors still to be reported in this play session; changed only while ErrorLock is held.
    static std::atomic<std::int32_t> ExceptionsToLog;
    // Set and read on the main thread only.
    static DSetCustomMetadata CallbackSetCustomMetadata;
    static std::atomic<std::int32_t> ErrorLock;

    static void WriteError(std::string_view message);
    static void WriteError(const engine::Object* context, std::string_view message);
    static void WriteErrorThreaded(std::string_view message);
    static void WriteErrorThreaded(const engine::Object* context, std::string_view message);
    // The forwarding part of a worker-thread error; the caller holds ErrorLock.
    static void WriteErrorThreadedImpl(std::string_view message);

    static std::string ModifyMessage(std::string_view message);
    static bool GetLock();
    static void ReleaseLock();
    static void SetCustomMetaData();
    static bool SendToLudraCloudDiagnostics();

    // Debug and warning lines; nothing in the game depends on them.
    static void WriteDebug(std::string_view typeName, std::string_view message);
    static void WriteDebug(const engine::Object* context, std::string_view message);
    static bool ShowDebugDetailed(std::int32_t level);
    static void WriteDebugDetailed(std::string_view, std::string_view) {}
    static void WriteDebugDetailed(std::string_view typeName, std::string_view message, std::int32_t level);
    static void WriteDebugDetailed(const engine::Object* context, std::string_view typeName,
                                   std::string_view message, std::int32_t level);
    static void WriteWarning(std::string_view typeName, std::string_view message);
    static void WriteWarning(const engine::Object* context, std::string_view message);
    static void WriteWarningNonEditor(std::string_view message);
    static void WriteWarningNonEditor(const engine::Object* context, std::string_view message);
    static void DebugDev(const engine::Object*, std::string_view) {}
    static void DebugDev(std::string_view, std::string_view) {}
    static void DebugDev(std::string_view) {}
    static void PingObject(const engine::Object*) {}

    // Given once, before any line is written; the host outlives every caller.
    static void SetHost(const LogHost* host);

private:
    static void WriteUnreported(const engine::Object* context, std::string_view message);
    static void ReportOnMainThread(const engine::Object* context, std::string_view message);
};

}  // namespace Varnel

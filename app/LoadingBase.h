#pragma once
// The start-up loading sequence, as far as the local database's start-up loads and the engine log
// hook need it.
//
// The engine log hook turns the engine's own errors, failed assertions and exceptions into error
// reports of the application root, under the Log facade's budget (ExceptionsToLog) and its
// non-waiting lock (ErrorLock). Reports from other threads are counted and sent on the main thread.
// A message that finds the lock taken makes no report; it is already in the engine log, so nothing
// is lost, and the hook's own re-logged exception is ignored that way.
#include <string>

#include "engine/core/Log.h"

namespace Varnel {

class LoadingBase {
public:
    // When true the database's start-up loads sleep 1 ms on the main thread between checks and hand
    // finished jobs back themselves, instead of waiting frame by frame.
    static bool fastStartup;

    // The engine log callback; runs on the thread that wrote the message.
    static void HandleLog(const std::string& text, const std::string& stackTrace, engine::LogType type);
    // Makes (main thread) or forwards (other threads) one report; true when it did.
    static bool HandleLog_SendToServer(const std::string& text, std::string stackTrace, engine::LogType type);
    // Registers HandleLog on the engine log, replacing an earlier registration; it stays for the
    // rest of the app's life.
    static void InstallLogHook();
    static void RemoveLogHook();

private:
    // Runs a forwarded report on the main thread.
    static void ForwardToMainThread(const std::string& message, const std::string& stackTrace);
    static engine::Log::CallbackId logHookId_;
};

}  // namespace Varnel

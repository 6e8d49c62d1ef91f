#pragma once
// The engine's log sink. Any thread may write. Callbacks run synchronously on the writing thread with
// the text, a stack trace (best effort, may be empty) and the type; no lock is held while they run,
// so a write from inside a callback re-enters the callbacks at once.
// Every line also goes to standard error (unless muted) and to the log file, when one is set.
// Errors, asserts and exceptions carry the trace of where they were written from.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/LogFile.h"

namespace engine {

class Object;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

class Log {
public:
    using Callback = std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;
    using CallbackId = std::uint64_t;

    static void Write(LogType type, std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr) { Write(LogType::Error, text, context); }
    static void Warning(std::string_view text, const Object* context = nullptr) { Write(LogType::Warning, text, context); }
    static void Info(std::string_view text, const Object* context = nullptr) { Write(LogType::Log, text, context); }
    // Logs an exception object, its type and message, as LogType::Exception.
    static void Exception(const std::exception& e, const Object* context = nullptr);
    static void Exception(std::exception_ptr e, const Object* context = nullptr);

    // Added and removed by identity: the id returned here.
    static CallbackId AddCallback(Callback callback);
    static void RemoveCallback(CallbackId id);

    // Sinks. The file is appended to and rotated (see LogFile); an empty path closes it. A file that
    // cannot be used is logged as an error and answers false.
    static bool SetLogFile(const std::string& path, LogFile::Limits limits = {});
    static void SetEchoToStderr(bool echo);

    // Best-effort stack trace of the caller (may be empty).
    static std::string CurrentStackTrace();
    // Traces handed to callbacks are symbolised once per place they come from; a repeat from the
    // same place reuses the text. How many were symbolised since start-up.
    static std::uint64_t tracesSymbolised();
};

}  // namespace engine

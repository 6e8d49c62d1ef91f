#include "engine/core/Log.h"

#include <execinfo.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/core/LogFile.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Entry {
    Log::CallbackId id;
    std::shared_ptr<Log::Callback> fn;
};

struct LogState {
    std::mutex mutex;  // guards callbacks and sinks; never held while a callback runs
    std::vector<Entry> callbacks;
    Log::CallbackId nextId = 1;
    LogFile file;
    bool echo = true;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: threads may log during exit
    return *state;
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Write(LogType type, std::string_view text, const Object* context) {
    LogState& s = State();
    std::string line(text);
    if (context) line += " (context: " + context->name() + " #" + std::to_string(context->GetInstanceID()) + ")";
    std::vector<Entry> snapshot;
    {
        std::string out = "[";
        out += LogTypeName(type);
        out += "] ";
        out += line;
        out += '\n';
        std::lock_guard lock(s.mutex);
        if (s.echo) std::fwrite(out.data(), 1, out.size(), stderr);
        s.file.Append(out);
        snapshot = s.callbacks;
    }
    if (snapshot.empty()) return;
    const std::string stack = (type == LogType::Error || type == LogType::Exception || type == LogType::Assert)
                                  ? CurrentStackTrace()
                                  : std::string();
    for (const Entry& e : snapshot) (*e.fn)(line, stack, type);
}

void Log::Exception(const std::exception& e, const Object* context) {
    Write(LogType::Exception, std::string(typeid(e).name()) + ": " + e.what(), context);
}

void Log::Exception(std::exception_ptr e, const Object* context) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Exception(ex, context);
    } catch (...) {
        Write(LogType::Exception, "unknown exception", context);
    }
}

Log::CallbackId Log::AddCallback(Callback callback) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const CallbackId id = s.nextId++;
    s.callbacks.push_back({id, std::make_shared<Callback>(std::move(callback))});
    return id;
}

void Log::RemoveCallback(CallbackId id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.callbacks, [id](const Entry& e) { return e.id == id; });
}

bool Log::SetLogFile(const std::string& path, LogFile::Limits limits) {
    LogState& s = State();
    std::string error;
    {
        std::lock_guard lock(s.mutex);
        s.file.Close();
        if (path.empty()) return true;
        error = s.file.Open(path, limits);
    }
    if (error.empty()) return true;
    Error("The log file \"" + path + "\" cannot be used (" + error + "); the log goes to standard error only");
    return false;
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

std::string Log::CurrentStackTrace() {
    void* frames[32];
    const int n = backtrace(frames, 32);
    char** names = backtrace_symbols(frames, n);
    if (!names) return {};
    std::string out;
    for (int i = 2; i < n; ++i) {  // skip this function and Write
        out += names[i];
        out += '\n';
    }
    std::free(names);
    return out;
}

}  // namespace engine

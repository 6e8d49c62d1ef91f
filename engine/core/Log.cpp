#include "engine/core/Log.h"

#include <execinfo.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/LogFile.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Entry {
    Log::CallbackId id;
    std::shared_ptr<Log::Callback> fn;
};

using Callbacks = std::vector<Entry>;

struct LogState {
    std::mutex mutex;  // guards callbacks and sinks; never held while a callback runs
    // Replaced whole on every change, so a write takes the list without copying it.
    std::shared_ptr<const Callbacks> callbacks = std::make_shared<const Callbacks>();
    Log::CallbackId nextId = 1;
    LogFile file;
    bool echo = true;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: threads may log during exit
    return *state;
}

constexpr int kMaxFrames = 32;
constexpr int kSkippedFrames = 2;  // the capturing function and Write
constexpr std::size_t kMaxCachedTraces = 512;

// Symbolising a trace costs far more than taking it, and an error repeated every frame comes from
// the same place every time: traces are kept by their return addresses, and a repeat only counts.
struct TraceCache {
    struct Trace {
        std::vector<void*> frames;
        std::string text;
        std::uint64_t uses = 0;
    };
    std::mutex mutex;
    std::unordered_map<std::uint64_t, Trace> traces;
    std::uint64_t symbolised = 0;
};

TraceCache& Traces() {
    static TraceCache* cache = new TraceCache();  // never destroyed, as the log's state
    return *cache;
}

std::string Symbolise(void* const* frames, int n) {
    char** names = backtrace_symbols(frames, n);
    if (!names) return {};
    std::string out;
    for (int i = kSkippedFrames; i < n; ++i) {
        out += names[i];
        out += '\n';
    }
    std::free(names);
    return out;
}

// Kept out of line, so the frames skipped are this function and its caller.
[[gnu::noinline]] std::string CallerTrace() {
    void* frames[kMaxFrames];
    const int n = backtrace(frames, kMaxFrames);
    std::uint64_t key = 1469598103934665603ull;  // FNV-1a over the addresses
    for (int i = 0; i < n; ++i) {
        std::uint64_t address = reinterpret_cast<std::uintptr_t>(frames[i]);
        for (int b = 0; b < 8; ++b, address >>= 8) key = (key ^ (address & 0xff)) * 1099511628211ull;
    }
    TraceCache& cache = Traces();
    {
        std::lock_guard lock(cache.mutex);
        auto it = cache.traces.find(key);
        if (it != cache.traces.end() && it->second.frames.size() == static_cast<std::size_t>(n) &&
            std::memcmp(it->second.frames.data(), frames, sizeof(void*) * static_cast<std::size_t>(n)) == 0) {
            ++it->second.uses;
            return it->second.text;
        }
    }
    std::string text = Symbolise(frames, n);
    std::lock_guard lock(cache.mutex);
    ++cache.symbolised;
    if (cache.traces.size() >= kMaxCachedTraces) cache.traces.clear();
    cache.traces[key] = TraceCache::Trace{std::vector<void*>(frames, frames + n), text, 1};
    return text;
}

struct LineBuffers {
    std::string line;
    std::string out;
};
thread_local LineBuffers lineBuffers;
thread_local int writeDepth = 0;

struct WriteDepth {
    WriteDepth() { ++writeDepth; }
    ~WriteDepth() { --writeDepth; }
    WriteDepth(const WriteDepth&) = delete;
    WriteDepth& operator=(const WriteDepth&) = delete;
};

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
    // Formatted into the thread's kept buffers, so a line allocates nothing once they have grown;
    // a write from inside a callback, while the outer line is still in use, formats into its own.
    LineBuffers nested;
    LineBuffers& b = writeDepth == 0 ? lineBuffers : nested;
    const WriteDepth depth;
    std::string& line = b.line;
    line.assign(text);
    if (context) {
        line += " (context: ";
        line += context->name();
        line += " #";
        char digits[16];
        line.append(digits, std::to_chars(digits, digits + sizeof digits, context->GetInstanceID()).ptr);
        line += ')';
    }
    std::shared_ptr<const Callbacks> snapshot;
    {
        std::string& out = b.out;
        out.assign("[");
        out += LogTypeName(type);
        out += "] ";
        out += line;
        out += '\n';
        std::lock_guard lock(s.mutex);
        if (s.echo) std::fwrite(out.data(), 1, out.size(), stderr);
        s.file.Append(out);
        snapshot = s.callbacks;
    }
    if (snapshot->empty()) return;
    const std::string stack = (type == LogType::Error || type == LogType::Exception || type == LogType::Assert)
                                  ? CallerTrace()
                                  : std::string();
    for (const Entry& e : *snapshot) (*e.fn)(line, stack, type);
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
    auto next = std::make_shared<Callbacks>(*s.callbacks);
    next->push_back({id, std::make_shared<Callback>(std::move(callback))});
    s.callbacks = std::move(next);
    return id;
}

void Log::RemoveCallback(CallbackId id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    auto next = std::make_shared<Callbacks>(*s.callbacks);
    std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
    s.callbacks = std::move(next);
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
    void* frames[kMaxFrames];
    return Symbolise(frames, backtrace(frames, kMaxFrames));
}

std::uint64_t Log::tracesSymbolised() {
    TraceCache& cache = Traces();
    std::lock_guard lock(cache.mutex);
    return cache.symbolised;
}

}  // namespace engine

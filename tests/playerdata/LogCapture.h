/*
 * Keeps engine log lines with their types in memory so that a test can count, search or print
 * them. The constructor mutes the stderr echo and registers a callback that appends under the
 * mutex; the queries take the same mutex, so lines may arrive from another thread meanwhile. Stop
 * ends the recording but leaves the gathered lines readable.
 */
#pragma once
// Records every engine log line while alive (and keeps them off stderr).
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture() {
        engine::Log::SetEchoToStderr(false);
        id_ = engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
            std::lock_guard lock(mutex_);
            lines_.push_back({type, text});
        });
    }
    ~LogCapture() {
        // The callback holds this object's address, so it is removed before the members go.
        Stop();
        engine::Log::SetEchoToStderr(true);
    }
    // Records no more lines: what it copies would count in a test that counts allocations.
    void Stop() {
        // 0 means nothing is registered, which lets the destructor call Stop again after a test
        // has.
        if (id_ != 0) engine::Log::RemoveCallback(id_);
        id_ = 0;
    }
    // A copy would share the callback id while the callback still wrote to the first object.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines contain `text`.
    int Count(const std::string& text) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                              [&](const Line& l) { return l.text.find(text) != std::string::npos; }));
    }
    bool Has(const std::string& text) const { return Count(text) > 0; }
    int Errors() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [](const Line& l) {
            return l.type == engine::LogType::Error || l.type == engine::LogType::Exception;
        }));
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }
    std::string All() const {
        std::lock_guard lock(mutex_);
        std::string out;
        for (const Line& l : lines_) out += l.text + "\n";
        return out;
    }

private:
    struct Line {
        engine::LogType type;
        std::string text;
    };
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    engine::Log::CallbackId id_ = 0;
};

}  // namespace testing_support

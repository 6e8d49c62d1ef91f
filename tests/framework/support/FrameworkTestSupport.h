#pragma once
// Shared by the framework's localisation and table tests: a temporary folder that holds the
// preferences file and a content folder, and a log recorder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"

namespace frameworktest {

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("brivo-framework-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& relative) const { return (path_ / relative).string(); }
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = path_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(path_ / relative); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Records what is logged while it lives, and keeps standard error quiet.
class LogRecorder {
public:
    struct Line {
        std::string text;
        engine::LogType type;
    };
    LogRecorder() {
        engine::Log::SetEchoToStderr(false);
        id_ = engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
            lines.push_back({text, type});
        });
    }
    ~LogRecorder() {
        engine::Log::RemoveCallback(id_);
        engine::Log::SetEchoToStderr(true);
    }
    bool Has(const std::string& text, engine::LogType type) const {
        for (const Line& line : lines)
            if (line.type == type && line.text == text) return true;
        return false;
    }
    std::size_t Count(engine::LogType type) const {
        std::size_t n = 0;
        for (const Line& line : lines) n += line.type == type;
        return n;
    }

    std::vector<Line> lines;

private:
    engine::Log::CallbackId id_ = 0;
};

// The message of the exception `fn` throws as E; fails the test when it throws nothing or
// something else.
template <class E, class Fn>
std::string ThrownMessage(Fn&& fn) {
    try {
        fn();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "unexpected exception: " << e.what();
        return {};
    }
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

}  // namespace frameworktest

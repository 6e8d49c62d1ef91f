#include "sdk/config/SdkSettings.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"

namespace Pellon {
namespace {

struct SettingsState {
    std::mutex mutex;
    std::map<std::string, std::string> overrides;
    // The file as last read; read again when its path (the data folder), time or size changes.
    std::string filePath;
    std::filesystem::file_time_type fileTime{};
    std::uintmax_t fileSize = 0;
    std::map<std::string, std::string> file;
};
SettingsState& State() {
    static SettingsState s;
    return s;
}

// Members that are not texts are ignored, so a number can never be mistaken for an address.
// Answers what went wrong, to be logged once the lock is released.
std::string LoadFileIfChanged(SettingsState& s, const std::string& path) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(path, ec);
    if (ec) {
        s.filePath = path;
        s.fileTime = {};
        s.fileSize = 0;
        s.file.clear();
        return {};
    }
    if (path == s.filePath && time == s.fileTime && size == s.fileSize) return {};
    s.filePath = path;
    s.fileTime = time;
    s.fileSize = size;
    s.file.clear();
    std::string error;
    auto text = engine::Files::ReadAllText(path, &error);
    if (!text) return "[SdkSettings] " + path + " could not be read: " + error;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return "[SdkSettings] " + path + " is not a JSON object of texts; its settings are ignored";
    for (auto& [name, value] : j.items())
        if (value.is_string()) s.file[name] = value.get<std::string>();
    return {};
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

const std::vector<std::string>& SdkSettings::SecretNames() {
    static const std::vector<std::string> names = {kKuaishouGeAccessToken, kByteDanceGeAccessToken, kByteDanceGeAesKey};
    return names;
}

std::string SdkSettings::Get(const std::string& name, const std::string& fallback) {
    SettingsState& s = State();
    std::string problem, value = fallback;
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second;
        if (const char* env = std::getenv(name.c_str())) return env;
        problem = LoadFileIfChanged(s, engine::AppInfo::DataFilePath(kFileName));
        if (auto it = s.file.find(name); it != s.file.end()) value = it->second;
    }
    if (!problem.empty()) engine::Log::Error(problem);
    return value;
}

std::vector<std::string> SdkSettings::GetList(const std::string& name, const std::string& fallback) {
    std::vector<std::string> out;
    const std::string text = Get(name, fallback);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string piece = Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!piece.empty()) out.push_back(piece);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

void SdkSettings::Set(const std::string& name, std::string value) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides[name] = std::move(value);
}

void SdkSettings::Unset(const std::string& name) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides.erase(name);
}

void SdkSettings::ResetForTests() {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides.clear();
    s.filePath.clear();
    s.fileTime = {};
    s.fileSize = 0;
    s.file.clear();
}

}  // namespace Pellon

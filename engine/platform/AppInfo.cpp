/*
 * Answers questions about the application and its device from one mutex-guarded state object,
 * where an override wins over the environment, /proc/meminfo or the data folder. The mutex is not
 * recursive, so file reads, folder creation and logging happen after it is released; loading the
 * device id in particular comes back through ResolvedDataPath, which locks again. The data folder
 * is settled on first use, and the device id file lives below it. Changing the folder drops the
 * cached id, so the next request loads the one kept there.
 */
#include "engine/platform/AppInfo.h"

#include "engine/platform/Utf8.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/platform/Guid.h"
#include "engine/time/Time.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kDeviceIdFile = "device-id";

struct AppState {
    std::mutex mutex;
    std::optional<std::string> dataPath;
    // Records that making the folder has been claimed, not that it worked.
    bool dataPathMade = false;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::optional<std::string> language;
    std::optional<int> memory;
    // Holds either an override or the id loaded from disk; both are answered the same way.
    std::optional<std::string> deviceId;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::function<void(int)> quitHook;
};

// Allocated once and never freed, so a call made during static destruction at exit still finds a
// live mutex and state.
AppState& S() {
    static AppState* s = new AppState();
    return *s;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Owner-only for the last folder; parents get the usual permissions.
// A folder name from the command line is shown cut short and with its control bytes escaped.
constexpr std::size_t kShownPathBytes = 200;

// The mode goes in with mkdir itself, since create_directories has no parameter for it. EEXIST is
// let through to the is_directory check, which tells a folder that is already there from a file of
// the same name. A folder that already exists keeps its permissions.
FileResult MakePrivateFolder(const std::string& path) {
    std::error_code ec;
    const fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return FileResult::Failure("cannot make the data folder \"" + Utf8::Excerpt(path, kShownPathBytes) + "\": " + std::strerror(errno));
    if (!fs::is_directory(p, ec))
        return FileResult::Failure("cannot make the data folder \"" + Utf8::Excerpt(path, kShownPathBytes) + "\": a file has that name");
    return FileResult::Success();
}

// The caller that finds dataPathMade false claims the work by setting it under the lock, then
// makes the folder after releasing it. A failure is logged by that caller and not retried on later
// calls; the path is returned all the same.
std::string ResolvedDataPath() {
    AppState& s = S();
    std::string path;
    bool make = false;
    {
        std::lock_guard lock(s.mutex);
        // DefaultDataPath takes no lock, so calling it with the mutex held cannot deadlock.
        if (!s.dataPath) s.dataPath = AppInfo::DefaultDataPath();
        path = *s.dataPath;
        make = !s.dataPathMade;
        s.dataPathMade = true;
    }
    if (make) {
        FileResult made = MakePrivateFolder(path);
        if (!made) Log::Error(made.error);
    }
    return path;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can give for bytes above 0x7F.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

struct LanguageCode {
    const char* code;
    const char* name;
};

// ISO 639 codes (two letters, and the old ones some systems still use) to English names.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},      {"eu", "Basque"},    {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},       {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},  {"fo", "Faroese"},     {"fi", "Finnish"},   {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},      {"iw", "Hebrew"},    {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
    {"lv", "Latvian"},   {"lt", "Lithuanian"},  {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"},  {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},   {"sv", "Swedish"},     {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"hi", "Hindi"},
};

// The first non-empty variable decides alone: LC_ALL=C gives "Unknown" even when LANG is
// "ja_JP.UTF-8".
std::string LanguageFromEnvironment() {
    // The usual precedence of the locale variables for messages; an empty one counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string v = Env(name);
        if (!v.empty()) return AppInfo::LanguageFromLocale(v);
    }
    return "Unknown";
}

int ReadMemory() {
    const auto text = Files::ReadAllText("/proc/meminfo");
    return text ? AppInfo::MemoryMegabytesFromMeminfo(*text) : 0;
}

// Gives names such as "1700000000-4321", which differ between processes and between seconds.
std::string UniqueSuffix() {
    return std::to_string(static_cast<long long>(Time::UtcNowSeconds())) + "-" + std::to_string(::getpid());
}

// Must run without the state mutex, because DataFilePath takes it. Problems are logged rather than
// returned, so the caller gets an id in every case.
std::string LoadOrMakeDeviceId() {
    const std::string path = AppInfo::DataFilePath(kDeviceIdFile);
    if (Files::Exists(path)) {
        std::string error;
        const auto text = Files::ReadAllText(path, &error);
        if (text) {
            std::string id = *text;
            // The id is always stored with a line break after it: without one the file was cut
            // short, and a shortened id would silently stand for another player.
            const bool whole = !id.empty() && id.back() == '\n';
            while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
            // A file holding "abc" and a line break gives "abc"; the same three letters without
            // the break are moved aside.
            if (whole && AppInfo::IsValidDeviceId(id)) return id;
            const std::string aside = path + ".invalid-" + UniqueSuffix();
            Files::Move(path, aside, true);
            Log::Error("The device id file \"" + path + "\" holds no valid id (damaged or cut short); it was kept as \"" + aside +
                       "\" and a new id was made");
        } else {
            Log::Error("The device id could not be read (" + error + "); a new id was made");
        }
    }
    std::string id = Guid::NewGuid().ToString();
    // The line break added here is what the check for a whole file looks for on the next start.
    FileResult written = Files::WriteAllText(path, id + "\n");
    if (!written) Log::Error("The new device id could not be stored (" + written.error + "); it lasts this run only");
    return id;
}

}  // namespace

std::string AppInfo::persistentDataPath() { return ResolvedDataPath(); }

// The path operator drops its left side when the right one is absolute, so `relative` must not
// start with a slash.
std::string AppInfo::DataFilePath(std::string_view relative) {
    return (fs::path(ResolvedDataPath()) / fs::path(relative)).string();
}

FileResult AppInfo::SetPersistentDataPath(const std::string& path) {
    std::error_code ec;
    // Absolute, so a later change of working folder does not move the saves.
    const std::string absolute = path.empty() ? DefaultDataPath() : fs::absolute(path, ec).lexically_normal().string();
    {
        // The flag is set here because this call makes the folder itself below, which keeps
        // ResolvedDataPath from doing it again. The cached id goes because it belongs to the
        // earlier folder.
        std::lock_guard lock(S().mutex);
        S().dataPath = absolute;
        S().dataPathMade = true;
        S().deviceId.reset();
    }
    return MakePrivateFolder(absolute);
}

// Tries XDG_DATA_HOME, HOME, the user database and finally the working folder. XDG_DATA_HOME=/data
// gives /data/brivo, while a relative value is passed over and HOME=/home/u then gives
// /home/u/.local/share/brivo.
std::string AppInfo::DefaultDataPath() {
    const std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return (fs::path(xdg) / "brivo").string();
    std::string home = Env("HOME");
    if (home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home.empty()) home = fs::current_path().string();
    return (fs::path(home) / ".local" / "share" / "brivo").string();
}

RuntimePlatform AppInfo::platform() {
    std::lock_guard lock(S().mutex);
    return S().platform;
}

std::string_view AppInfo::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
    }
    // Reached only by a value outside the enum. With no default case, the compiler can warn when a
    // new platform has no name here.
    return "Unknown";
}

void AppInfo::SetPlatform(RuntimePlatform platform) {
    std::lock_guard lock(S().mutex);
    S().platform = platform;
}

std::string AppInfo::systemLanguage() {
    {
        std::lock_guard lock(S().mutex);
        if (S().language) return *S().language;
    }
    // Not cached: without an override, the variables are read again on each call.
    return LanguageFromEnvironment();
}

void AppInfo::SetSystemLanguage(std::optional<std::string> language) {
    std::lock_guard lock(S().mutex);
    S().language = std::move(language);
}

// "pt_BR.UTF-8" is lowered to "pt_br.utf-8", cut at index 2 and looked up as "pt", giving
// "Portuguese". Without a separator `end` is npos, and substr then takes the whole text.
std::string AppInfo::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 forms ("zh-Hant-TW") are read too.
    const std::string l = Lower(locale);
    const std::size_t end = l.find_first_of("_-.@");
    const std::string language = l.substr(0, end);
    if (language.empty() || language == "c" || language == "posix") return "Unknown";
    // Chinese needs more than the language code, so it is settled before the table, which has no
    // "zh" row. "zh_TW.UTF-8" leaves "_tw.utf-8", which matches "_tw"; "zh_CN" and a bare "zh"
    // match nothing and count as simplified.
    if (language == "zh") {
        const std::string rest = end == std::string::npos ? std::string() : l.substr(end);
        for (const char* traditional : {"hant", "_tw", "-tw", "_hk", "-hk", "_mo", "-mo"})
            if (rest.find(traditional) != std::string::npos) return "ChineseTraditional";
        return "ChineseSimplified";
    }
    for (const LanguageCode& c : kLanguages)
        if (language == c.code) return c.name;
    return "Unknown";
}

int AppInfo::systemMemorySize() {
    {
        std::lock_guard lock(S().mutex);
        if (S().memory) return *S().memory;
    }
    // Measured on the first call that finds no override, then kept for the life of the process, a
    // failed reading's 0 included. Initialising a local static is thread-safe, so the file is read
    // once.
    static const int measured = ReadMemory();
    return measured;
}

void AppInfo::SetSystemMemorySize(std::optional<int> megabytes) {
    std::lock_guard lock(S().mutex);
    S().memory = megabytes;
}

// A line "MemTotal:  8048576 kB" gives 8048576 / 1024 = 7859, rounded down. A missing key, a
// missing number or one that is not positive gives 0.
int AppInfo::MemoryMegabytesFromMeminfo(std::string_view meminfo) {
    const std::string_view key = "MemTotal:";
    std::size_t pos = meminfo.find(key);
    if (pos == std::string_view::npos) return 0;
    pos += key.size();
    while (pos < meminfo.size() && (meminfo[pos] == ' ' || meminfo[pos] == '\t')) ++pos;
    long long kilobytes = 0;
    // from_chars does not skip leading blanks, hence the loop above; it stops by itself at the
    // blank before the unit.
    const auto [p, ec] = std::from_chars(meminfo.data() + pos, meminfo.data() + meminfo.size(), kilobytes);
    if (ec != std::errc() || kilobytes <= 0) return 0;
    // The cap keeps the cast within the range of int.
    return static_cast<int>(std::min<long long>(kilobytes / 1024, 0x7FFFFFFF));
}

std::string AppInfo::deviceUniqueIdentifier() {
    {
        std::lock_guard lock(S().mutex);
        if (S().deviceId) return *S().deviceId;
    }
    std::string id = LoadOrMakeDeviceId();
    std::lock_guard lock(S().mutex);
    // Another thread or an override may have set an id while this one was loading unlocked. The
    // stored one wins, so both callers return the same id.
    if (!S().deviceId) S().deviceId = id;
    return *S().deviceId;
}

void AppInfo::SetDeviceUniqueIdentifier(std::optional<std::string> id) {
    std::lock_guard lock(S().mutex);
    S().deviceId = std::move(id);
}

// Accepts 1 to 64 characters. The ranges are spelled out because isalnum depends on the current
// locale.
bool AppInfo::IsValidDeviceId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

NetworkReachability AppInfo::internetReachability() {
    std::lock_guard lock(S().mutex);
    return S().reachability;
}

void AppInfo::SetInternetReachability(NetworkReachability reachability) {
    std::lock_guard lock(S().mutex);
    S().reachability = reachability;
}

void AppInfo::Quit(int exitCode) {
    std::function<void(int)> hook;
    {
        std::lock_guard lock(S().mutex);
        // The hook is copied and called after the lock is released, so it may itself use AppInfo,
        // even SetQuitHook, without deadlock.
        hook = S().quitHook;
    }
    if (hook) {
        hook(exitCode);
    } else {
        Loop::Quit(exitCode);
    }
}

void AppInfo::SetQuitHook(std::function<void(int)> hook) {
    std::lock_guard lock(S().mutex);
    S().quitHook = std::move(hook);
}

// The values mirror the initialisers in AppState; a field added there needs its reset here too.
void AppInfo::ResetForTests() {
    std::lock_guard lock(S().mutex);
    S().dataPath.reset();
    S().dataPathMade = false;
    S().platform = RuntimePlatform::LinuxPlayer;
    S().language.reset();
    S().memory.reset();
    S().deviceId.reset();
    S().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    S().quitHook = {};
}

}  // namespace engine

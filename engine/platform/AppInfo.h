#pragma once
// What the game may ask about the application and the device it runs on. Every value that depends
// on the machine can be overridden, so tests and headless runs see fixed ones.
//
// The persistent data folder is the one given by --data-dir (SetPersistentDataPath), else
// $XDG_DATA_HOME/brivo (when that is an absolute path), else ~/.local/share/brivo. It is made on
// first use, owner-only (0700), since saves and the device id live there.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Files.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, IPhonePlayer, Android, WebGLPlayer };

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class AppInfo {
public:
    // The data folder, made when missing. Any thread.
    static std::string persistentDataPath();
    // `relative` below the data folder.
    static std::string DataFilePath(std::string_view relative);
    // Makes the folder at once; the path is kept even when that fails, and the failure answered.
    static FileResult SetPersistentDataPath(const std::string& path);
    // The folder the environment names ($XDG_DATA_HOME, $HOME), without making it.
    static std::string DefaultDataPath();

    static RuntimePlatform platform();
    static std::string_view PlatformName(RuntimePlatform platform);
    static void SetPlatform(RuntimePlatform platform);

    // The system language as an English name ("English", "Japanese", "ChineseSimplified", ...), from
    // the first non-empty of LC_ALL, LC_MESSAGES and LANG; "Unknown" when none names a language.
    static std::string systemLanguage();
    static void SetSystemLanguage(std::optional<std::string> language);
    // "ja_JP.UTF-8" -> "Japanese"; "zh_TW" -> "ChineseTraditional"; "C" -> "Unknown".
    static std::string LanguageFromLocale(std::string_view locale);

    // Physical memory in megabytes (MemTotal of /proc/meminfo); 0 when unknown.
    static int systemMemorySize();
    static void SetSystemMemorySize(std::optional<int> megabytes);
    static int MemoryMegabytesFromMeminfo(std::string_view meminfo);

    // Made once and stored in the data folder ("device-id"); only [A-Za-z0-9-]. A stored id that
    // breaks that rule is moved aside with an error logged, and a new one is made.
    static std::string deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::optional<std::string> id);
    static bool IsValidDeviceId(std::string_view id);

    // No probe: the window or a test says what the network is like. Reachable by default.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Asks the application to quit: the hook when one is set, else Loop::Quit.
    static void Quit(int exitCode = 0);
    static void SetQuitHook(std::function<void(int exitCode)> hook);

    // Forgets every override and cached value (the data folder included).
    static void ResetForTests();
};

}  // namespace engine

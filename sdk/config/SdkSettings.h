#pragma once
// Settings of the SDK layer that do not belong in the content pack: the base addresses of the
// services it calls and the access tokens and keys of channel services. A setting is looked up,
// first match wins, in:
//   1. a value set in the process (Set: tests, the command line);
//   2. the environment variable of the same name;
//   3. the member of the same name in "<data folder>/pellon_settings.json" (a JSON object of texts);
//   4. the fallback the caller gives.
// Secrets read through here are never written to any log: PellonSdk::Log masks them (SecretMask.h).
#include <optional>
#include <string>
#include <vector>

namespace Pellon {

class SdkSettings {
public:
    static constexpr const char* kFileName = "pellon_settings.json";

    // Base addresses ("http://host:port", no trailing path). Empty: the service is not configured.
    static constexpr const char* kMiniGameServer = "PELLON_MINI_GAME_SERVER";
    static constexpr const char* kAppServer = "PELLON_APP_SERVER";
    static constexpr const char* kPlatformApiServer = "PELLON_PLATFORM_API_SERVER";
    static constexpr const char* kAreaService = "PELLON_AREA_SERVICE";
    // Overseas builds read the network time from the "Date" header of these sites, comma-separated.
    static constexpr const char* kSeaTimeSites = "PELLON_SEA_TIME_SITES";
    static constexpr const char* kDefaultSeaTimeSites =
        "https://www.google.com,https://www.microsoft.com,https://www.apple.com,https://www.amazon.com";

    // Access tokens and keys of the channel services.
    static constexpr const char* kKuaishouGeAccessToken = "PELLON_KUAISHOU_GE_ACCESS_TOKEN";
    static constexpr const char* kByteDanceGeAccessToken = "PELLON_BYTE_DANCE_GE_ACCESS_TOKEN";
    static constexpr const char* kByteDanceGeAesKey = "PELLON_BYTE_DANCE_GE_AES_KEY";
    static const std::vector<std::string>& SecretNames();

    static std::string Get(const std::string& name, const std::string& fallback = {});
    // A comma-separated setting as a list, blanks trimmed, empty pieces dropped.
    static std::vector<std::string> GetList(const std::string& name, const std::string& fallback = {});

    static void Set(const std::string& name, std::string value);
    static void Unset(const std::string& name);
    // Forgets values set in the process and the cached file.
    static void ResetForTests();
};

}  // namespace Pellon

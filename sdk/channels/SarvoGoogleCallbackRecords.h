#pragma once
// What the store host's answer messages carry once read (see SarvoGoogleCallback). Plain data, one
// per message.
#include <string>

namespace Pellon {

struct SarvoLoginResult {
    std::string uid;
    std::string name;
    std::string token;

    // The host writes the text "null" for a missing id or name.
    bool IsLoginFailed() const { return uid == "null" || name == "null"; }
    friend bool operator==(const SarvoLoginResult&, const SarvoLoginResult&) = default;
};

struct SarvoPayResult {
    bool state = false;
    std::string productId;
    std::string cpOrderId;
    std::string code;
    std::string msg;
    friend bool operator==(const SarvoPayResult&, const SarvoPayResult&) = default;
};

// What a store payment request names; kept beside the answers for a channel that sends orders
// with its own id.
struct SarvoPayParams {
    std::string productId;
    std::string productName;
    std::string productDesc;
    int price = 0;
    std::string currency;
    std::string cpOrderId;
    friend bool operator==(const SarvoPayParams&, const SarvoPayParams&) = default;
};

struct SarvoAdResult {
    static constexpr const char* AD_TYPE_SPLASH = "splash";
    static constexpr const char* AD_TYPE_BANNER = "banner";
    static constexpr const char* AD_TYPE_INTERS = "inters";
    static constexpr const char* AD_TYPE_VIDEO = "reward";
    static constexpr const char* AD_TYPE_NATIVE = "native";
    static constexpr const char* AD_TYPE_TEMPLATE = "template";
    static constexpr const char* AD_TYPE_NATIVE_BANNER = "nativebanner";
    static constexpr const char* AD_EVENT_FAILED = "onAdFailed";
    static constexpr const char* AD_EVENT_LOADED = "onAdReady";
    static constexpr const char* AD_EVENT_SHOWED = "onAdShow";
    static constexpr const char* AD_EVENT_CLOSED = "onAdClose";
    static constexpr const char* AD_EVENT_REWARDED = "onAdReward";

    std::string adType;
    std::string eventType;
    std::string adId;  // the ad scene name
    friend bool operator==(const SarvoAdResult&, const SarvoAdResult&) = default;
};

struct SarvoGameResult {
    static constexpr int kTypeSave = 1;
    static constexpr int kTypeLoad = 2;

    int type = 0;
    bool state = false;
    std::string data;
    friend bool operator==(const SarvoGameResult&, const SarvoGameResult&) = default;
};

}  // namespace Pellon

// The channel defaults that do real work: HTTP, toasts, network time, client address and area,
// device identifiers, screen, asset listing and the overseas check.
#include <set>

#include "engine/input/Screen.h"
#include "engine/platform/AppInfo.h"
#include "sdk/channels/BaseSdk.h"
#include "sdk/config/CommonTool.h"
#include "sdk/core/PellonSdk.h"
#include "sdk/net/AreaLookup.h"
#include "sdk/net/HttpApi.h"
#include "sdk/net/PelHttpClient.h"
#include "sdk/toast/ToastGUI.h"

namespace Pellon {
namespace {
// Single source for GetSDKUserID, GetSdkUID, GetDeviceUniqueID and the GAID of GetDeviceInfo, so
// by default all four report the same string.
std::string DeviceId() { return engine::AppInfo::deviceUniqueIdentifier(); }
}  // namespace

DeviceType BaseSdk::GetDeviceType() {
    // Start value for platforms the switch does not name, such as a desktop build, so a caller has
    // to expect UnKnown.
    DeviceType type = DeviceType::UnKnown;
    switch (engine::AppInfo::platform()) {
        case engine::RuntimePlatform::IPhonePlayer: type = DeviceType::Ios; break;
        case engine::RuntimePlatform::Android: type = DeviceType::Android; break;
        default: break;
    }
    Debug("GetDeviceType " + std::to_string(static_cast<int>(type)));
    return type;
}

NetworkType BaseSdk::GetNetworkType() {
    // NO is returned only when the network is not reachable; UnKnown covers the other reachability
    // states and must not be read as offline.
    if (engine::AppInfo::internetReachability() == engine::NetworkReachability::NotReachable) return NetworkType::NO;
    Debug("GetNetworkType UnKnown");
    return NetworkType::UnKnown;
}

std::optional<std::string> BaseSdk::GetSDKUserID() {
    Debug("GetSDKUserID 默认返回设备id");
    return DeviceId();
}

std::optional<std::string> BaseSdk::GetSdkUID() {
    Debug("GetSdkUID 默认返回设备id");
    return DeviceId();
}

std::optional<std::string> BaseSdk::GetDeviceUniqueID() {
    Debug("GetDeviceUniqueID 默认返回设备id");
    return DeviceId();
}

glm::vec2 BaseSdk::GetMiniGameScreenSize() {
    const glm::vec2 size(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    Debug("GetMiniGameScreenSize " + ToText(PelValue(size.x)) + "x" + ToText(PelValue(size.y)));
    return size;
}

void BaseSdk::HttpPost(const std::string& url, const std::string& data,
                       std::function<void(const HttpPostSuccessResult&)> success, TextAction fail, const HeaderMap& header,
                       int timeOut) {
    Debug("HttpPost url:" + url + " data:" + data + "  header:" + PelJson::ToJson(header));
    HttpClient()->Post(url, data, std::move(success), std::move(fail), header, timeOut);
}

void BaseSdk::HttpGet(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success, TextAction fail,
                      const HeaderMap& header, int timeOut) {
    Debug("HttpGet url:" + url + " header:" + PelJson::ToJson(header));
    HttpClient()->Get(url, std::move(success), std::move(fail), header, timeOut);
}

// The unnamed bool is ignored, so both of its values show the same toast; the returned int is the
// one ToastGUI hands back.
int BaseSdk::ShowToast(const std::string& text, bool, float duration) {
    Debug("ShowToast text:" + text + " duration:" + ToText(PelValue(duration)));
    return ToastGUI::Instance()->ShowToast(text, duration);
}

bool BaseSdk::IsSeaApp() {
    const bool sea = CommonTool::IsSeaApp();
    Debug(std::string("IsSeaApp flag = ") + (sea ? "True" : "False"));
    return sea;
}

void BaseSdk::GetNTP(std::function<void(std::int64_t)> success, TextAction fail) {
    Debug("GetNTP");
    HttpApi::GetNTP(std::move(success), std::move(fail));
}

void BaseSdk::GetIp(TextAction success, TextAction fail) {
    Debug("GetIp");
    HttpApi::GetIp(
        [success](const std::string& ip) {
            // The wrapper itself is not null, so HttpApi cannot tell that the caller passed no
            // success callback; the test has to be made here.
            if (success) success(ip.empty() ? std::string("127.0.0.1") : ip);
        },
        std::move(fail));
}

void BaseSdk::GetArea(std::function<void(const AreaData&)> success, TextAction fail) {
    // The lookup gets its two fetchers as lambdas over this object, so its requests pass through
    // GetIp and HttpGet, with their logging and the loopback fallback. Both hold a plain this, so
    // the channel object must outlive the lookup.
    AreaLookup::Run(
        IsSeaApp(), [this](AreaLookup::Text ok, AreaLookup::Text no) { GetIp(std::move(ok), std::move(no)); },
        [this](const std::string& url, std::function<void(const HttpGetSuccessResult&)> ok, AreaLookup::Text no) {
            HttpGet(url, std::move(ok), std::move(no), {}, HttpApi::kTimeOutSeconds);
        },
        std::move(success), std::move(fail));
}

std::vector<std::string> BaseSdk::GetAAAndroidBundleFiles() {
    std::vector<std::string> out;
    // Serves only to spot repeats; the vector keeps the listing order, which the sorted set would
    // lose.
    std::set<std::string> seen;
    // The suffix is tested first, so other files do not enter the set. For a.bundle, b.json,
    // a.bundle the first is added, b.json fails the suffix and the second insert reports false,
    // which leaves one a.bundle.
    for (const std::string& file : GetAndroidAssetsFiles("aa/Android"))
        if (file.ends_with(".bundle") && seen.insert(file).second) out.push_back(file);
    return out;
}

// App assets are listed through the Android host; this build has none, so the list is empty.
std::vector<std::string> BaseSdk::GetAndroidAssetsFiles(const std::string& dir) {
    Debug("GetAndroidAssetsFiles dir:" + dir + " 没有安卓宿主");
    return {};
}

DeviceInfo BaseSdk::GetDeviceInfo() {
    DeviceInfo info;
    // GAID is the one field filled here; the others keep the defaults of DeviceInfo.
    info.GAID = DeviceId();
    Debug("GetDeviceInfo GAID:" + info.GAID);
    return info;
}

engine::ScreenRect BaseSdk::GetSafeArea() {
    const engine::ScreenRect area = engine::Screen::safeArea();
    Debug("GetSafeArea (" + ToText(PelValue(area.x)) + "," + ToText(PelValue(area.y)) + "," + ToText(PelValue(area.width)) +
          "," + ToText(PelValue(area.height)) + ")");
    return area;
}

}  // namespace Pellon

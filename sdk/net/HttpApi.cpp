#include "sdk/net/HttpApi.h"

#include <charconv>
#include <cmath>

#include "sdk/config/CommonTool.h"
#include "sdk/config/SdkSettings.h"
#include "sdk/core/PellonSdk.h"
#include "sdk/net/HttpDate.h"

namespace Pellon {
namespace {

std::string ServiceAddress(const char* setting, const char* path) {
    std::string base = SdkSettings::Get(setting);
    if (base.empty()) return {};
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

bool IsWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

// "address|seconds", the seconds possibly with a fraction.
std::optional<HttpApi::ServerInfo> ParseOldAnswer(const std::string& body, std::string& error) {
    const auto bar = body.find('|');
    if (bar == std::string::npos) {
        error = "server info answer without '|': " + body.substr(0, 64);
        return std::nullopt;
    }
    std::string seconds = body.substr(bar + 1);
    while (!seconds.empty() && std::isspace(static_cast<unsigned char>(seconds.back()))) seconds.pop_back();
    double value = 0;
    auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    if (seconds.empty() || ec != std::errc{} || end != seconds.data() + seconds.size() || !std::isfinite(value)) {
        error = "server info answer with unreadable seconds: " + seconds.substr(0, 64);
        return std::nullopt;
    }
    HttpApi::ServerInfo info;
    info.clientIp = body.substr(0, bar);
    info.serverTimeSeconds = static_cast<std::int64_t>(value);
    info.serverTimeMillis = static_cast<std::int64_t>(value * 1000.0);
    return info;
}

}  // namespace

std::string HttpApi::MINI_GAME_SERVER_TIME_URL() { return ServiceAddress(SdkSettings::kMiniGameServer, kMiniGameServerTimePath); }
std::string HttpApi::APP_SERVER_TIME_URL() { return ServiceAddress(SdkSettings::kAppServer, kAppServerTimePath); }
std::string HttpApi::OLD_SERVER_TIME_URL() { return ServiceAddress(SdkSettings::kPlatformApiServer, kOldServerTimePath); }

void HttpApi::ResetForTests() {
    hasCacheIp = false;
    ip.clear();
}

void HttpApi::GetServerInfo(std::function<void(const ServerInfo&)> success, Fail fail) {
    PellonSdk::Log("[HttpApi] GetServerInfo..");
    auto queue = std::make_shared<std::deque<Address>>();
    const bool overseas = CommonTool::IsSeaApp();
    if (overseas) {
        for (std::string& site : SdkSettings::GetList(SdkSettings::kSeaTimeSites, SdkSettings::kDefaultSeaTimeSites))
            queue->push_back({std::move(site), Kind::Site, SdkSettings::kSeaTimeSites});
    } else {
        queue->push_back({MINI_GAME_SERVER_TIME_URL(), Kind::MiniGame, SdkSettings::kMiniGameServer});
        queue->push_back({APP_SERVER_TIME_URL(), Kind::App, SdkSettings::kAppServer});
        queue->push_back({OLD_SERVER_TIME_URL(), Kind::Old, SdkSettings::kPlatformApiServer});
    }
    TryGetServerInfo(overseas, std::move(success), std::move(fail), std::move(queue), "");
}

void HttpApi::TryGetServerInfo(bool overseas, std::function<void(const ServerInfo&)> success, Fail fail, Queue urls,
                               std::string error) {
    if (urls->empty()) {
        if (fail) fail(error);
        return;
    }
    const Address address = urls->front();
    urls->pop_front();
    auto next = [=](std::string why) { TryGetServerInfo(overseas, success, fail, urls, std::move(why)); };
    // An empty or non-web address would otherwise be read as a local file by the HTTP client.
    if (!IsWebAddress(address.url)) {
        next(address.url.empty() ? std::string(address.setting) + " is not set"
                                 : address.url + " is not an http(s) address (" + address.setting + ")");
        return;
    }

    auto onAnswer = [=](const HttpGetSuccessResult& answer) {
        PellonSdk::Log("TryGetServerInfo code=" + std::to_string(answer.StatusCode) + ", data=" + answer.Data);
        if (overseas) {
            const std::string* date = answer.Header.Find("Date");
            if (!date) return next("header no  key:Date");
            const auto seconds = ParseHttpDate(*date);
            if (!seconds) return next("header Date unreadable: " + *date);
            ServerInfo info;
            info.serverTimeSeconds = *seconds;
            info.serverTimeMillis = *seconds * 1000;
            if (success) success(info);
            return;
        }
        if (answer.Data.empty()) return next(address.url + " 域名出错了");
        try {
            if (address.kind == Kind::MiniGame || address.kind == Kind::App) {
                std::optional<ServerInfo> data;
                if (address.kind == Kind::MiniGame) data = PelJson::FromJson<MiniServerInfoResult>(answer.Data).data;
                else data = PelJson::FromJson<AppServerInfoResult>(answer.Data).data;
                if (!data)
                    return next(address.kind == Kind::MiniGame ? "MiniServerInfoResult.data为空" : "AppServerInfoResult.data为空");
                if (!data->clientIp.empty()) {
                    ip = data->clientIp;
                    hasCacheIp = true;
                }
                if (success) success(*data);
                return;
            }
        } catch (const std::exception& e) {
            return next(address.url + " answer unreadable: " + e.what());
        }
        std::string why;
        auto info = ParseOldAnswer(answer.Data, why);
        if (!info) return next(why);
        if (!info->clientIp.empty()) {
            ip = info->clientIp;
            hasCacheIp = true;
        }
        if (success) success(*info);
    };
    PellonSdk::Instance()->HttpGet(address.url, onAnswer, next, {}, kTimeOutSeconds);
}

void HttpApi::GetNTP(std::function<void(std::int64_t)> success, Fail fail) {
    GetServerInfo(
        [success](const ServerInfo& info) {
            if (success) success(info.serverTimeSeconds);
        },
        std::move(fail));
}

void HttpApi::GetIp(std::function<void(const std::string&)> success, Fail fail) {
    if (hasCacheIp) {
        if (success) success(ip);
        return;
    }
    if (CommonTool::IsSeaApp()) {
        if (success) success("");
        return;
    }
    GetServerInfo(
        [success](const ServerInfo& info) {
            if (success) success(info.clientIp);
        },
        std::move(fail));
}

}  // namespace Pellon

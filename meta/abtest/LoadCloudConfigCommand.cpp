/*
 * Fetches the remote switches during start-up and completes the command on every path. A usable
 * cached copy ends the work at once; otherwise a request goes out and RequestRemoteComplete
 * applies, stores and reports the answer. Both sources pass through OverrideABTest, so they are
 * checked alike.
 */
#include "meta/abtest/LoadCloudConfigCommand.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "meta/abtest/ABTest.h"
#include "core/config/GameConfig.h"
#include "sdk/config/AppConfig.h"
#include "sdk/core/PellonSdk.h"

namespace Brivo {

bool LoadCloudConfigCommand::OverrideABTest(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object,
    // so it fails the same check as a valid array or number.
    const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        engine::Log::Error("FireBase配置不是JSON对象，忽略：" + text);
        return false;
    }
    std::map<std::string, Pellon::PelValue> dic;
    for (const auto& [key, value] : parsed.items()) dic[key] = Pellon::FromJsonValue(value);
    ABTest::Parser(dic);
    ABTest::rc_is_firebase = "1";
    engine::Log::Info("获取配置属性");
    return true;
}

void LoadCloudConfigCommand::OnExecute() {
    switch (Pellon::AppConfig::CHANNEL()) {
        case Pellon::AppChannel::Google:
        case Pellon::AppChannel::SarvoGoogle:
        case Pellon::AppChannel::IOS_Velkor_Sea:
            RequestFirebaseData();
            return;
        default:
            NoticeComplete();
            return;
    }
}

void LoadCloudConfigCommand::RequestFirebaseData() {
    auto& prefs = engine::Prefs::Shared();
    // A first start reads version 0. A cache from before the current configuration version is
    // dropped, which forces a new request below.
    if (prefs.GetInt(kVersionKey, 0) < GameConfig::FireBaseVersion) {
        prefs.DeleteKey(kDataKey);
        prefs.Save();
    }
    const std::string cached = prefs.GetString(kDataKey);
    if (!cached.empty() && cached != "{}") {
        std::istringstream pieces(cached);
        std::string piece;
        engine::Log::Info("使用本地FireBase配置!");
        while (std::getline(pieces, piece, ',')) engine::Log::Info(piece);
        if (OverrideABTest(cached)) {
            engine::Log::Info("获取配置属性成功");
            NoticeComplete();
            return;
        }
        // A broken copy would otherwise be used on every start and the channel never asked again.
        engine::Log::Error("FireBase本地配置已损坏，删除后重新请求");
        prefs.DeleteKey(kDataKey);
        prefs.Save();
    }
    engine::Log::Info("FireBase本地未保存");
    // Set before the request, so that even an answer arriving during the call finds it.
    completion_ = std::make_shared<Pellon::ActionHandler<>>([this] { NoticeComplete(); });
    // The queue keeps this command alive until it completes; the facade answers exactly once.
    Pellon::PellonSdk::Instance()->RequestRemoteConfig([this](const std::string& r) { RequestRemoteComplete(r); },
                                                       kRequestTimeOut);
}

void LoadCloudConfigCommand::RequestRemoteComplete(const std::string& r) {
    auto& prefs = engine::Prefs::Shared();
    if (r.empty() || r == "{}") {
        engine::Log::Info("未加载到FireBase配置!");
    } else if (OverrideABTest(r)) {
        // Stored only after it was applied, so a broken answer never enters the cache.
        prefs.SetString(kDataKey, r);
        prefs.Save();
        engine::Log::Info("加载到FireBase配置!");
    }
    // Written even after an empty or broken answer; with no data cached, the next start still asks
    // again.
    prefs.SetInt(kVersionKey, GameConfig::FireBaseVersion);
    prefs.Save();
    ABTest::SetUserProperty();
    if (completion_) {
        // The local copy keeps the handler alive while it runs, and clearing the member first
        // means a repeated answer cannot complete the command twice.
        auto completion = completion_;
        completion_.reset();
        completion->Invoke(true);
    }
}

}  // namespace Brivo

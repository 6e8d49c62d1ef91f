/*
 * Carries the game's login, payment, store, analytics and device requests to the Android host app
 * and turns the host's later answers into calls on stored receivers. A request stores its receiver
 * in a field and then makes a named host call; the answer arrives through the callback component
 * made in OnCreate, which leads to the matching On...Result method. OnCreate must run first,
 * because the other operations use the player instance it makes. Product lists, subscription
 * states and device information are kept after a good answer and serve later requests. CallHost
 * turns a refused host call into a logged false, so that the request can fail at once.
 */
#include "sdk/channels/SarvoGoogleSdk.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "sdk/channels/SdkToast.h"
#include "sdk/core/PellonSdk.h"
#include "sdk/core/PellonSdkPayResult.h"
#include "sdk/net/PelJson.h"

namespace Pellon {
namespace {

// Floats keep their shortest decimal form in the JSON text, not the widened double's digits.
Json FloatNumber(float v) {
    // The shortest form of a float fits well within 32 characters. For 0.1f the buffer holds 0.1,
    // which parses to the double 0.1; a plain cast would put 0.10000000149011612 into the text.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (ec != std::errc()) return static_cast<double>(v);
    return Json::parse(std::string(buffer, end), nullptr, false);
}

// Gives each kind of item value its JSON form. An item without a value becomes the number 1, and a
// bool becomes the text True or False instead of a JSON boolean, so whatever reads the events must
// compare texts.
struct TrackValue {
    Json operator()(std::monostate) const { return 1; }
    Json operator()(bool v) const { return v ? "True" : "False"; }
    Json operator()(std::int32_t v) const { return v; }
    Json operator()(std::int64_t v) const { return v; }
    Json operator()(float v) const { return FloatNumber(v); }
    Json operator()(double v) const { return v; }
    Json operator()(const std::string& v) const { return v; }
};

// Items by their key's text, in the items' order; a later key of the same text replaces the value
// in its place.
Json TrackData(const KVItems& items) {
    Json data = Json::object();
    for (const auto& [key, value] : items) data[ToText(key)] = std::visit(TrackValue{}, value);
    return data;
}

std::string Upper(std::string s) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

SarvoGoogleSdk::~SarvoGoogleSdk() = default;

void SarvoGoogleSdk::Log(const std::string& text) { PellonSdk::Log("[SarvoGoogleSdk] " + text); }

// Runs the call before it returns, so callers may capture their locals by reference. HostCallError
// is the one exception caught here; others pass through to the caller. The text in `what` serves
// the log line and has no effect on the call.
bool SarvoGoogleSdk::CallHost(const std::string& what, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const engine::HostCallError& e) {
        engine::Log::Error("[SarvoGoogleSdk] host call " + what + " failed: " + e.what());
        return false;
    }
}

void SarvoGoogleSdk::OnCreate() {
    engine::Log::Info("[SarvoGoogleSdk] OnCreate");
    // Made before anything else, since the tracking at the end of this method and later requests
    // call through it without a null check.
    ludraPlayerJava_ = std::make_unique<AndroidLudraPlayerInstance>();
    // The host addresses its messages to an object by name, so this name must stay the one the
    // host uses. DontDestroyOnLoad keeps the object through scene changes; without it, answers
    // after a scene load would find no receiver.
    engine::SceneObject* object = engine::SceneObject::Create(SarvoGoogleCallback::kObjectName);
    _callback = object->AddComponent<SarvoGoogleCallback>();
    engine::SceneObject::DontDestroyOnLoad(object);
    // The receivers are matched by position. The two login receivers share a type, and so do the
    // two bool ones, so a swapped pair would still compile: product information comes before
    // subscription state. Each lambda holds a bare `this`, so the channel has to outlive the
    // component's use of them.
    _callback->Initialize([this](const std::optional<SarvoLoginResult>& r) { OnLoginResult(r); },
                          [this](const std::optional<SarvoLoginResult>& r) { OnSilentlyLoginResult(r); },
                          [this](const SarvoPayResult& r) { OnPayResult(r); },
                          [this](const SarvoAdResult& r) { OnAdResult(r); },
                          [this](const SarvoGameResult& r) { OnArchiveResult(r); },
                          [this](const std::string& text) { OnRemoteConfigResult(text); },
                          [this](bool ok) { OnProductInfoResult(ok); },
                          [this](bool ok) { OnReqSubStateResult(ok); },
                          [this](const std::string& code, const std::string& data) { OnFetchPadResult(code, data); });
    SetUpAdInvokers();
    SetUpCloudArchive();
    engine::Log::Info("[SarvoGoogleSdk] OnCreate Done!");
    TrackPellonSdkEvent("pellon_sdk_on_create_done");
}

// Sends through Track, so it needs the player instance from OnCreate. The wall clock is scaled to
// whole milliseconds: 1700000000.1234 seconds becomes 1700000000123.4 and is floored to
// 1700000000123.
void SarvoGoogleSdk::TrackPellonSdkEvent(const std::string& eventName) {
    KVItems items;
    items.Add(std::string(NAME_ENGINE_TIME), engine::Time::realtimeSinceStartup());
    // The engine's wall clock, so headless runs send the same texts every time.
    items.Add(std::string(NAME_TIME_STAMP_MS), std::floor(engine::Time::UtcNowSeconds() * 1000.0));
    Track(eventName, items, EventLevel::Level_10);
}

// Makes no host request of its own beyond the tracking event: success is reported before the
// method returns, and the failure receiver is not used.
void SarvoGoogleSdk::InitSdk(Action success, Action) {
    TrackPellonSdkEvent("pellon_sdk_init_sdk");
    Call(success);
}

// A login call the host refuses counts as a failed login, so the start-up retries it. Only the
// first answer to a login asked for counts: the receivers are handed over once, and a late or
// repeated answer finds none (its sender may be gone) and is dropped.
void SarvoGoogleSdk::Login(Action success, Action fail) {
    TrackPellonSdkEvent("pellon_sdk_login");
    // The receivers are in place before the host is called, because a refused call takes
    // _loginFail at once. There is one set of them, so a new login overwrites those of a login
    // still waiting.
    _loginSuccess = std::move(success);
    _loginGoogleSuccess = nullptr;
    _loginFail = std::move(fail);
    if (!CallHost("login", [this] { ludraPlayerJava_->Call("login"); })) Call(TakeLoginFail());
}

// Sends the same host call as Login. The difference is the success receiver, which takes the
// user's id and name and is served by OnSilentlyLoginResult.
void SarvoGoogleSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action fail) {
    TrackPellonSdkEvent("pellon_sdk_login");
    _loginSuccess = nullptr;
    _loginGoogleSuccess = std::move(success);
    _loginFail = std::move(fail);
    if (!CallHost("login", [this] { ludraPlayerJava_->Call("login"); })) Call(TakeLoginFail());
}

// Ends the current login. All three fields are emptied before the caller runs the returned
// receiver, so a receiver that starts a new login does not have its fresh receivers wiped. The
// moved field is set to null as well, because a moved-from receiver need not test as empty and
// LoginAsked relies on that test.
Action SarvoGoogleSdk::TakeLoginFail() {
    Action fail = std::move(_loginFail);
    _loginFail = nullptr;
    _loginSuccess = nullptr;
    _loginGoogleSuccess = nullptr;
    return fail;
}

// A pending login is recognised by its stored receivers; there is no separate flag. One non-empty
// receiver is enough, so a login started with empty ones counts as not asked for.
bool SarvoGoogleSdk::LoginAsked(const char* message) const {
    if (_loginSuccess || _loginGoogleSuccess || _loginFail) return true;
    engine::Log::Warning(std::string("[SarvoGoogleSdk] ") + message + " with no login asked for; dropped");
    return false;
}

void SarvoGoogleSdk::OnLoginResult(const std::optional<SarvoLoginResult>& result) {
    if (!LoginAsked("login answer")) return;
    TrackPellonSdkEvent("pellon_sdk_on_login_result");
    if (result) {
        TrackPellonSdkEvent("pellon_sdk_on_login_success");
        TrackPellonSdkEvent("pellon_sdk_on_login_done");
        // The success receiver is moved out before TakeLoginFail clears the fields. The failure
        // receiver that call returns is dropped, which leaves one outcome for the login, and the
        // success receiver runs last so that it may log in again.
        Action success = std::move(_loginSuccess);
        TakeLoginFail();
        Call(success);
    } else {
        TrackPellonSdkEvent("pellon_sdk_on_login_error");
        Call(TakeLoginFail());
    }
}

void SarvoGoogleSdk::OnSilentlyLoginResult(const std::optional<SarvoLoginResult>& result) {
    if (!LoginAsked("store login answer")) return;
    // Three cases fail the login: no readable record, the text "null" as id or name, and a login
    // without a receiver for id and name. An answer with uid "42" and name "null" therefore fails.
    if (!result || result->IsLoginFailed() || !_loginGoogleSuccess) {
        Call(TakeLoginFail());
        return;
    }
    auto success = std::move(_loginGoogleSuccess);
    TakeLoginFail();
    Call(success, result->uid, result->name);
}

void SarvoGoogleSdk::OpenReview() { OpenStore(""); }
void SarvoGoogleSdk::OpenNativeReview() { ludraPlayerJava_->Call("showReviewAlert"); }
void SarvoGoogleSdk::OpenStore(const std::string& pkm) { ludraPlayerJava_->Call("startAppStore", pkm); }

NetworkType SarvoGoogleSdk::GetNetworkType() {
    // Upper-casing lets "wifi" and "WIFI" match alike. An absent answer becomes an empty text and
    // ends as UnKnown, which is distinct from NO, the value for the host's own "NO" answer.
    const std::string type = Upper(ludraPlayerJava_->CallReturn<std::optional<std::string>>("getNetworkType").value_or(""));
    if (type == "WIFI") return NetworkType::WIFI;
    if (type == "5G") return NetworkType::_5G;
    if (type == "4G") return NetworkType::_4G;
    if (type == "3G") return NetworkType::_3G;
    if (type == "2G") return NetworkType::_2G;
    if (type == "NO") return NetworkType::NO;
    return NetworkType::UnKnown;
}

// Sends the order as one JSON text with the currency fixed at CNY. An accepted call reports
// nothing here; its outcome comes later through OnPayResult. A refused one is reported at once
// with an empty order id and the code "host".
void SarvoGoogleSdk::Pay(int price, const std::string& productId, const std::string& productName,
                         const std::string& productDesc) {
    Json order = Json::object();
    order["productId"] = productId;
    order["productName"] = productName;
    order["productDesc"] = productDesc;
    order["price"] = price;
    order["currency"] = "CNY";
    const std::string text = PelJson::Dump(order);
    Log("Pay " + text);
    // A refused call is a failed payment: the buyer hears of it, nothing is delivered.
    if (!CallHost("pay", [&] { ludraPlayerJava_->Call("pay", text); }) && SdkListener)
        SdkListener->InvokeOnPayResult(false, productId, "", "host", "pay call failed");
}

void SarvoGoogleSdk::OnPayResult(const std::optional<SarvoPayResult>& result) {
    // The receiver set in OnCreate passes a record that was read, so this branch serves direct
    // callers. It shows a toast and does not notify the listener.
    if (!result) {
        SdkToast::Toast("pay fail！", false, 1.5f);
        return;
    }
    // The host reports a purchase it holds at every start until it is consumed, and one without an
    // order id cannot be consumed: it is delivered under its product, once.
    std::string orderId = result->cpOrderId;
    // A paid "gem_60" without an order id is delivered as "no-order-id:gem_60". A failed payment
    // keeps its empty id, as there is nothing to deliver.
    if (result->state && orderId.empty()) {
        orderId = std::string(kNoOrderIdPrefix) + result->productId;
        engine::Log::Warning("[SarvoGoogleSdk] paid " + result->productId +
                             " without an order id; delivered once under " + orderId + " and left unconsumed");
    }
    if (SdkListener) SdkListener->InvokeOnPayResult(result->state, result->productId, orderId, result->code, result->msg);
    // Tests the host's own id and not `orderId`, which may hold the substitute built above; the
    // host could not match that one to a purchase.
    if (!result->state || result->cpOrderId.empty()) return;
    // The host may drop a purchase once it is consumed, so it is told only once delivery has the
    // order on storage; an order held in memory, refused or not yet written stays unconsumed and
    // the host reports it again at the next start.
    if (!PellonSdkPayResult::TakeStored(orderId)) {
        Log("order " + orderId + " not stored yet; left unconsumed");
        return;
    }
    CallHost("consumePurchase", [&] { ludraPlayerJava_->Call("consumePurchase", result->cpOrderId); });
}

// A kept list answers before the method returns, without a host call. Otherwise the receiver waits
// in its single slot for OnProductInfoResult, and a newer request replaces it.
void SarvoGoogleSdk::RequestProductInfo(RequestProductInfoResult complete) {
    _requestProductInfoResult = std::move(complete);
    if (_cacheProducts) {
        Call(_requestProductInfoResult, true, *_cacheProducts);
        return;
    }
    if (!CallHost("reqProductInfo", [this] { ludraPlayerJava_->Call("reqProductInfo"); }))
        Call(_requestProductInfoResult, false, std::vector<ProductInfo>{});
}

std::vector<ProductInfo> SarvoGoogleSdk::GetProductInfoArray() {
    const auto text = ludraPlayerJava_->CallReturn<std::optional<std::string>>("getProductInfo");
    // An absent answer and an unreadable one both fall through to the log line and the empty list,
    // so callers get a list without handling JSON errors.
    try {
        if (text) return PelJson::FromJson<std::vector<ProductInfo>>(*text);
    } catch (const Json::exception&) {
    }
    Log("解析商品信息失败:" + text.value_or("") + ",返回空清单");
    return {};
}

void SarvoGoogleSdk::OnProductInfoResult(bool success) {
    if (success) _cacheProducts = GetProductInfoArray();
    // On failure the receiver gets false with the last list kept, or an empty one. It stays
    // stored, so a repeated answer calls it again.
    Call(_requestProductInfoResult, success, _cacheProducts.value_or(std::vector<ProductInfo>{}));
}

void SarvoGoogleSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew) {
    _requestSubscribeStatesResult = std::move(complete);
    // With requestNew the kept states are passed over and the host is asked again. If that call is
    // refused, the receiver gets false together with the older states, so it can still use them.
    if (_cacheSubscribeState && !requestNew) {
        Call(_requestSubscribeStatesResult, true, *_cacheSubscribeState);
        return;
    }
    if (!CallHost("reqSubStatus", [this] { ludraPlayerJava_->Call("reqSubStatus"); }))
        Call(_requestSubscribeStatesResult, false, _cacheSubscribeState.value_or(std::vector<SubscribeState>{}));
}

// Expects a JSON object and takes its values; the keys are ignored. One entry that cannot be read
// throws and gives up the whole answer, so a partial list is not returned.
std::optional<std::vector<SubscribeState>> SarvoGoogleSdk::GetSubscribeStates() {
    const auto text = ludraPlayerJava_->CallReturn<std::optional<std::string>>("getAllSubInfo");
    if (!text) return std::nullopt;
    try {
        const Json all = Json::parse(*text);
        if (!all.is_object()) return std::nullopt;
        std::vector<SubscribeState> states;
        for (const auto& [key, value] : all.items()) {
            SubscribeState state = value.get<SubscribeState>();
            // Scaled once, while reading: 1700000000 becomes 1700000000000. The kept states
            // already hold the scaled value and must not be multiplied again.
            state.expireTime *= 1000;
            states.push_back(std::move(state));
        }
        return states;
    } catch (const Json::exception& e) {
        Log("getAllSubInfo unreadable: " + std::string(e.what()));
        return std::nullopt;
    }
}

void SarvoGoogleSdk::OnReqSubStateResult(bool flag) {
    // A false flag leaves the kept states alone, and the last ones go out with the failure.
    if (flag) _cacheSubscribeState = GetSubscribeStates().value_or(std::vector<SubscribeState>{});
    Call(_requestSubscribeStatesResult, flag, _cacheSubscribeState.value_or(std::vector<SubscribeState>{}));
}

// Analytics never stop the game: a refused call is logged and the event is lost.
void SarvoGoogleSdk::TrackUserProperty(const KVItems& items) {
    const std::string text = PelJson::Dump(TrackData(items));
    CallHost("trackUserSet", [&] { ludraPlayerJava_->Call("trackUserSet", text); });
}

// An event "open" with a valueless key "a" and a true bool "b" is sent with the data
// {"a":1,"b":"True"}, beside its eventName and its level as a number.
void SarvoGoogleSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    Json event = Json::object();
    event["eventName"] = eventName;
    event["data"] = TrackData(items);
    event["level"] = static_cast<int>(level);
    const std::string text = PelJson::Dump(event);
    CallHost("track", [&] { ludraPlayerJava_->Call("track", text); });
}

void SarvoGoogleSdk::RequestRemoteConfig(TextAction complete) {
    _remoteConfigResult = std::move(complete);
    // A refused call leaves the request to the facade's time-out.
    CallHost("reqRemoteConfig", [this] { ludraPlayerJava_->Call("reqRemoteConfig"); });
}

// The text is passed on unread. The receiver stays stored, so a further answer reaches it too.
void SarvoGoogleSdk::OnRemoteConfigResult(const std::string& text) { Call(_remoteConfigResult, text); }

// From here to PhoneVibrate the host is called without CallHost, so a HostCallError reaches the
// caller.
void SarvoGoogleSdk::SkipSubscribePage() { ludraPlayerJava_->Call("skipSub"); }
void SarvoGoogleSdk::ShowPrivacy() { ludraPlayerJava_->Call("showPrivacyOptions"); }
bool SarvoGoogleSdk::IsEURegion() { return ludraPlayerJava_->CallReturn<bool>("isEURegion"); }
bool SarvoGoogleSdk::IsSupportPrivacyBtn() { return IsEURegion(); }
void SarvoGoogleSdk::OpenWifiSettings() { ludraPlayerJava_->Call("openWifiSettings"); }
void SarvoGoogleSdk::OpenPhoneSettings() { ludraPlayerJava_->Call("openPhoneSettings"); }
void SarvoGoogleSdk::PhoneVibrate(const std::string& type) { ludraPlayerJava_->Call("phoneVibrate", type); }

DeviceInfo SarvoGoogleSdk::GetDeviceInfo() {
    // Asks the host until one answer has been read, then serves the kept copy.
    if (_deviceInfo) return *_deviceInfo;
    // Asked right after login: a refused call must not stop the start-up.
    std::optional<std::string> text;
    if (!CallHost("getDeviceInfo", [&] { text = ludraPlayerJava_->CallReturn<std::optional<std::string>>("getDeviceInfo"); }))
        return DeviceInfo{};
    try {
        if (text) {
            // FromJson throws before the assignment takes place, so an unreadable answer leaves
            // _deviceInfo empty.
            _deviceInfo = DeviceInfo{PelJson::FromJson<DeviceInfoData>(*text).gaid};
            return *_deviceInfo;
        }
    } catch (const Json::exception& e) {
        engine::Log::Warning("[SarvoGoogleSdk] device information unreadable: " + std::string(e.what()));
    }
    // Not kept, so a later call asks the host again.
    return DeviceInfo{};
}

}  // namespace Pellon

#include "sdk/channels/SarvoGoogleCallback.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "sdk/core/PellonSdk.h"
#include "sdk/net/PelJson.h"

namespace Pellon {
namespace {

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Debug lines keep long texts (snapshots) short.
std::string Shown(const std::string& text) {
    constexpr std::size_t kShown = 2048;
    if (text.size() <= kShown) return text;
    return text.substr(0, kShown) + "...(" + std::to_string(text.size()) + " bytes)";
}

// Refuses nesting deeper than the limit before the JSON reader sees the text, so a hostile text
// cannot make it recurse or allocate without bound.
void CheckShape(const std::string& text) {
    if (text.size() > SarvoGoogleCallback::kMaxTextBytes)
        throw ReadError("text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                        std::to_string(SarvoGoogleCallback::kMaxTextBytes));
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > SarvoGoogleCallback::kMaxDepth)
                throw ReadError("nesting deeper than " + std::to_string(SarvoGoogleCallback::kMaxDepth));
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

Json ReadObject(const std::string& text) {
    CheckShape(text);
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        throw ReadError(e.what());
    }
    if (!j.is_object()) throw ReadError(std::string("not a JSON object but ") + j.type_name());
    return j;
}

// A member's text form; none when it is absent or null.
std::optional<std::string> TextOf(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return std::string(it->get<bool>() ? "True" : "False");
    if (it->is_number()) return it->dump();
    throw ReadError(std::string("member ") + name + " is " + it->type_name() + ", not a value");
}

std::string StringOf(const Json& object, const char* name) { return TextOf(object, name).value_or(""); }

std::string LowerAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool BoolOf(const Json& object, const char* name) {
    const auto text = TextOf(object, name);
    return text && LowerAscii(*text) == "true";
}

int IntOf(const Json& object, const char* name) {
    const auto text = TextOf(object, name);
    if (!text) return 0;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end || text->empty())
        throw ReadError(std::string("member ") + name + " is not a 32-bit integer: " + Shown(*text));
    return value;
}

template <class F>
auto Read(const std::string& json, std::string& error, F&& build) -> std::optional<decltype(build(Json()))> {
    try {
        return build(ReadObject(json));
    } catch (const ReadError& e) {
        error = e.what();
    } catch (const Json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

void Dropped(const char* line, const std::string& error) {
    PellonSdk::Log(line + error);
    engine::Log::Warning(std::string("[SarvoGoogleCallback] host message dropped: ") + line + error);
}

}  // namespace

SarvoGoogleCallback::SarvoGoogleCallback() {
    RegisterMessage(kOnLoginSuc, [this](const std::string& t) { OnLoginSuc(t); });
    RegisterMessage(kOnLoginGoogleSuc, [this](const std::string& t) { OnLoginGoogleSuc(t); });
    RegisterMessage(kOnPaySuc, [this](const std::string& t) { OnPaySuc(t); });
    RegisterMessage(kOnAdResult, [this](const std::string& t) { OnAdResult(t); });
    RegisterMessage(kOnGameResult, [this](const std::string& t) { OnGameResult(t); });
    RegisterMessage(kOnRemoteResult, [this](const std::string& t) { OnRemoteResult(t); });
    RegisterMessage(kOnSubResult, [this](const std::string& t) { OnSubResult(t); });
    RegisterMessage(kOnProductResult, [this](const std::string& t) { OnProductResult(t); });
    RegisterMessage(kOnPadResult, [this](const std::string& t) { OnPadResult(t); });
}

void SarvoGoogleCallback::Initialize(LoginReceiver loginResult, LoginReceiver logingoogleResult, PayReceiver payResult,
                                     AdReceiver adResult, GameReceiver archiveResult, TextReceiver remoteConfigResult,
                                     FlagReceiver reqProductInfoResult, FlagReceiver reqSubStateResult,
                                     PadReceiver reqAssetDeliveryResult) {
    loginResult_ = std::move(loginResult);
    loginGoogleResult_ = std::move(logingoogleResult);
    payResult_ = std::move(payResult);
    adResult_ = std::move(adResult);
    archiveResult_ = std::move(archiveResult);
    remoteConfigResult_ = std::move(remoteConfigResult);
    reqProductInfoResult_ = std::move(reqProductInfoResult);
    reqSubStateResult_ = std::move(reqSubStateResult);
    requestAssetDeliveryResult_ = std::move(reqAssetDeliveryResult);
}

std::optional<SarvoLoginResult> SarvoGoogleCallback::ReadLogin(const std::string& json, bool withToken,
                                                               std::string& error) {
    if (json.empty()) {
        error = "empty text";
        return std::nullopt;
    }
    return Read(json, error, [withToken](const Json& j) {
        SarvoLoginResult r;
        r.uid = StringOf(j, "userId");
        r.name = StringOf(j, "username");
        if (withToken) r.token = StringOf(j, "token");
        return r;
    });
}

std::optional<SarvoPayResult> SarvoGoogleCallback::ReadPay(const std::string& json, std::string& error) {
    return Read(json, error, [](const Json& j) {
        SarvoPayResult r;
        r.state = BoolOf(j, "state");
        r.productId = StringOf(j, "productId");
        r.cpOrderId = StringOf(j, "cpOrderId");
        r.code = StringOf(j, "code");
        r.msg = StringOf(j, "msg");
        return r;
    });
}

std::optional<SarvoAdResult> SarvoGoogleCallback::ReadAd(const std::string& json, std::string& error) {
    return Read(json, error, [](const Json& j) {
        SarvoAdResult r;
        r.eventType = StringOf(j, "eventType");
        r.adType = StringOf(j, "adType");
        r.adId = StringOf(j, "adId");
        return r;
    });
}

std::optional<SarvoGameResult> SarvoGoogleCallback::ReadGame(const std::string& json, std::string& error) {
    return Read(json, error, [](const Json& j) {
        SarvoGameResult r;
        r.type = IntOf(j, "type");
        r.state = BoolOf(j, "state");
        r.data = StringOf(j, "data");
        return r;
    });
}

std::optional<std::pair<std::string, std::string>> SarvoGoogleCallback::ReadPad(const std::string& json,
                                                                                std::string& error) {
    return Read(json, error, [](const Json& j) { return std::make_pair(StringOf(j, "code"), StringOf(j, "data")); });
}

bool SarvoGoogleCallback::ReadFlag(const std::string& text) { return LowerAscii(text) == "true"; }

void SarvoGoogleCallback::OnLoginSuc(const std::string& json) {
    PellonSdk::Log(std::string(kOnLoginSuc) + " " + Shown(json));
    std::string error;
    auto result = ReadLogin(json, true, error);
    if (!result) Dropped("OnLoginSuc error: ", error);
    if (loginResult_) loginResult_(result);
}

void SarvoGoogleCallback::OnLoginGoogleSuc(const std::string& json) {
    PellonSdk::Log(std::string(kOnLoginGoogleSuc) + " " + Shown(json));
    std::string error;
    auto result = ReadLogin(json, false, error);
    if (!result) Dropped("OnLoginGoogleSuc error: ", error);
    if (loginGoogleResult_) loginGoogleResult_(result);
}

void SarvoGoogleCallback::OnPaySuc(const std::string& json) {
    PellonSdk::Log(std::string(kOnPaySuc) + " " + Shown(json));
    std::string error;
    auto result = ReadPay(json, error);
    if (!result) return Dropped("OnPaySuc  error :", error);
    if (payResult_) payResult_(*result);
}

void SarvoGoogleCallback::OnAdResult(const std::string& json) {
    PellonSdk::Log(std::string(kOnAdResult) + " " + Shown(json));
    std::string error;
    auto result = ReadAd(json, error);
    if (!result) return Dropped("OnAdResult  error :", error);
    if (adResult_) adResult_(*result);
}

void SarvoGoogleCallback::OnGameResult(const std::string& json) {
    PellonSdk::Log(std::string(kOnGameResult) + " " + Shown(json));
    std::string error;
    auto result = ReadGame(json, error);
    if (!result) return Dropped("OnGameResult error: ", error);
    if (archiveResult_) archiveResult_(*result);
}

void SarvoGoogleCallback::OnRemoteResult(const std::string& text) {
    PellonSdk::Log(std::string(kOnRemoteResult) + " " + Shown(text));
    if (text.size() > kMaxTextBytes)
        return Dropped("OnRemoteResult error: ", "text of " + std::to_string(text.size()) + " bytes is over the limit");
    if (remoteConfigResult_) remoteConfigResult_(text);
}

void SarvoGoogleCallback::OnSubResult(const std::string& text) {
    PellonSdk::Log("OnSubResult json: " + Shown(text));
    if (reqSubStateResult_) reqSubStateResult_(ReadFlag(text));
}

void SarvoGoogleCallback::OnProductResult(const std::string& text) {
    PellonSdk::Log("OnProductResult json: " + Shown(text));
    if (reqProductInfoResult_) reqProductInfoResult_(ReadFlag(text));
}

void SarvoGoogleCallback::OnPadResult(const std::string& json) {
    PellonSdk::Log("OnPadResult json: " + Shown(json));
    std::string error;
    auto result = ReadPad(json, error);
    if (!result) return Dropped("OnPadResult error: ", error);
    if (requestAssetDeliveryResult_) requestAssetDeliveryResult_(result->first, result->second);
}

}  // namespace Pellon

#pragma once
// Receives the store host's answers. The host sends a text message (mostly a JSON object) by name
// to the scene object "(quarnsdk_callback)"; this component reads it into a result record and hands
// it to the receiver the store channel registered for that message.
//
// Reading: a member whose value is JSON null counts as absent. Texts read numbers as their digits
// and booleans as True/False; booleans accept true or the text "true" in any case; integers accept
// a number or a text of digits that fits 32 bits. Anything else (not JSON, not an object, an
// object or array where a value is read, a huge number, nesting deeper than kMaxDepth, a text
// longer than kMaxTextBytes) is a read failure: it is logged and the message dropped, except for
// the two login messages, whose receiver then gets no record (a failed login).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/Component.h"
#include "sdk/channels/SarvoGoogleCallbackRecords.h"

namespace Pellon {

class SarvoGoogleCallback : public engine::Component {
public:
    static constexpr const char* kObjectName = "(quarnsdk_callback)";
    static constexpr std::size_t kMaxTextBytes = 4u << 20;
    static constexpr int kMaxDepth = 16;

    // Message names, as the host sends them.
    static constexpr const char* kOnLoginSuc = "OnLoginSuc";
    static constexpr const char* kOnLoginGoogleSuc = "OnLoginGoogleSuc";
    static constexpr const char* kOnPaySuc = "OnPaySuc";
    static constexpr const char* kOnAdResult = "OnAdResult";
    static constexpr const char* kOnGameResult = "OnGameResult";
    static constexpr const char* kOnRemoteResult = "OnRemoteResult";
    static constexpr const char* kOnSubResult = "OnSubResult";
    static constexpr const char* kOnProductResult = "OnProductResult";
    static constexpr const char* kOnPadResult = "OnPadResult";

    using LoginReceiver = std::function<void(const std::optional<SarvoLoginResult>&)>;
    using PayReceiver = std::function<void(const SarvoPayResult&)>;
    using AdReceiver = std::function<void(const SarvoAdResult&)>;
    using GameReceiver = std::function<void(const SarvoGameResult&)>;
    using TextReceiver = std::function<void(const std::string&)>;
    using FlagReceiver = std::function<void(bool)>;
    using PadReceiver = std::function<void(const std::string& code, const std::string& data)>;

    // Registers the nine message names on this component.
    SarvoGoogleCallback();

    // Stores the receivers; an empty one makes its message end after reading.
    void Initialize(LoginReceiver loginResult, LoginReceiver logingoogleResult, PayReceiver payResult,
                    AdReceiver adResult, GameReceiver archiveResult, TextReceiver remoteConfigResult,
                    FlagReceiver reqProductInfoResult, FlagReceiver reqSubStateResult,
                    PadReceiver reqAssetDeliveryResult);

    // The message methods (the host reaches them through SendMessage).
    void OnLoginSuc(const std::string& json);
    void OnLoginGoogleSuc(const std::string& json);
    void OnPaySuc(const std::string& json);
    void OnAdResult(const std::string& json);
    void OnGameResult(const std::string& json);
    void OnRemoteResult(const std::string& text);
    void OnSubResult(const std::string& text);
    void OnProductResult(const std::string& text);
    void OnPadResult(const std::string& json);

    // Readers, shared with the tests: the record, or none with the reason in `error`.
    static std::optional<SarvoLoginResult> ReadLogin(const std::string& json, bool withToken, std::string& error);
    static std::optional<SarvoPayResult> ReadPay(const std::string& json, std::string& error);
    static std::optional<SarvoAdResult> ReadAd(const std::string& json, std::string& error);
    static std::optional<SarvoGameResult> ReadGame(const std::string& json, std::string& error);
    static std::optional<std::pair<std::string, std::string>> ReadPad(const std::string& json, std::string& error);
    // "true" in any letter case.
    static bool ReadFlag(const std::string& text);

private:
    LoginReceiver loginResult_;
    LoginReceiver loginGoogleResult_;
    PayReceiver payResult_;
    AdReceiver adResult_;
    GameReceiver archiveResult_;
    TextReceiver remoteConfigResult_;
    FlagReceiver reqProductInfoResult_;
    FlagReceiver reqSubStateResult_;
    PadReceiver requestAssetDeliveryResult_;
};

}  // namespace Pellon

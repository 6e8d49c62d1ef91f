/*
 * Sends JSON posts to the development user API and keeps one login for them. DorvApi_User is the
 * way in: without a token it runs Login, which stores the ids and the token and then lets the
 * request run again. Both go through Post, which starts a routine on the component and turns the
 * finished request into an Answer. Log lines pass through Masked, which reads the token back from
 * the shared instance.
 */
#include "sdk/channels/DorvApiDevelopment.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/HttpClient.h"
#include "engine/routines/Routines.h"
#include "engine/scene/SceneObject.h"
#include "sdk/config/DorvSetting.h"
#include "sdk/config/SdkSettings.h"
#include "sdk/config/SecretMask.h"
#include "sdk/net/PelJsonObject.h"

namespace Pellon {
namespace {

std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}

engine::Ref<DorvApiDevelopment>& InstanceRef() {
    static engine::Ref<DorvApiDevelopment> instance;
    return instance;
}

// Reads the reference directly instead of calling Instance(), so writing a log line does not
// create the component. Without an instance the result is empty and ReplaceAll skips it.
std::string LastUserToken() {
    DorvApiDevelopment* self = InstanceRef().Get();
    return self ? self->user_token : std::string();
}

void ReplaceAll(std::string& text, const std::string& what) {
    // An empty search text matches at every position, so an unset password or a missing token
    // would otherwise fill the line with masks.
    if (what.empty()) return;
    // The search resumes 3 characters after the start of the mask just written. With a 3-character
    // mask that is the first character behind it, so changing the length of kMask means changing
    // this step.
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 3))
        text.replace(pos, what.size(), SecretMask::kMask);
}

}  // namespace

DorvApiDevelopment* DorvApiDevelopment::Instance() {
    // Covers both the check and the creation, so two first calls cannot make two components.
    std::lock_guard lock(InstanceLock());
    if (!InstanceRef()) {
        auto* api = engine::SceneObject::Create(kObjectName)->AddComponent<DorvApiDevelopment>();
        InstanceRef() = api;
        api->Init();
    }
    return InstanceRef().Get();
}

void DorvApiDevelopment::ResetForTests() {
    std::lock_guard lock(InstanceLock());
    InstanceRef() = nullptr;
}

std::string DorvApiDevelopment::_user_api_base_address() { return DorvSetting::DevelopmentAddress().UserApiBaseAddress; }
// Joined without looking at slashes, so the configured base must not end in one.
std::string DorvApiDevelopment::_login_url() { return _user_api_base_address() + "/login/platform_login"; }

void DorvApiDevelopment::Init() {
    // Post also calls Init when there is no client yet; the test keeps an existing client when
    // Init runs again.
    if (!client_) client_ = std::make_shared<engine::HttpClient>();
    engine::SceneObject::DontDestroyOnLoad(gameObject());
}

// Besides the names SecretMask knows, the password setting's value and the token of the current
// login are masked wherever they appear.
std::string DorvApiDevelopment::Masked(std::string text) {
    ReplaceAll(text, SdkSettings::Get(DorvSetting::kDevelopmentPassword));
    ReplaceAll(text, LastUserToken());
    return SecretMask::Mask(std::move(text));
}

void DorvApiDevelopment::LogInDevelopment(const std::string& text) {
    engine::Log::Info("<color=#26b2f3>[DORV API] " + Masked(text) + "</color>");
}
void DorvApiDevelopment::LogInDevelopmentSuccess(const std::string& text) {
    engine::Log::Info("<color=#50d67c>[DORV API] " + Masked(text) + "</color>");
}
// Errors are written at info level like the other two; only the colour sets them apart.
void DorvApiDevelopment::LogInDevelopmentError(const std::string& text) {
    engine::Log::Info("<color=#e84033>[DORV API] " + Masked(text) + "</color>");
}

namespace {

// Client and options are taken by value because a coroutine keeps its parameters in its own frame;
// references could dangle once the routine is suspended at co_await.
engine::Routine PostRoutine(std::shared_ptr<engine::HttpClient> client, engine::HttpRequestOptions options,
                            std::function<void(const std::shared_ptr<engine::HttpRequest>&)> done) {
    std::shared_ptr<engine::HttpRequest> request = client->Send(std::move(options));
    co_await request;
    done(request);
}

}  // namespace

void DorvApiDevelopment::Post(std::string url, std::string body, std::function<void(const Answer&)> done) {
    if (!client_) Init();
    engine::HttpRequestOptions options;
    options.method = engine::HttpMethod::Post;
    options.url = std::move(url);
    options.body = std::move(body);
    // Read from the field, not the constant, so a changed TimeOutSeconds applies from the next
    // request on.
    options.timeoutSeconds = TimeOutSeconds;
    options.maxBodyBytes = kMaxAnswerBytes;
    engine::StartRoutine(this, PostRoutine(client_, std::move(options),
                                           [done = std::move(done)](const std::shared_ptr<engine::HttpRequest>& r) {
                                               Answer answer;
                                               // A 404 is delivered through the test for 400 and
                                               // above even if the client does not count it as
                                               // succeeded; a failed request with status 0 is not
                                               // delivered.
                                               answer.status = r->status();
                                               // An answer counts as delivered when the server sent a status,
                                               // whatever it is; a body past the bound does not.
                                               answer.delivered = r->succeeded() || r->status() >= 400;
                                               answer.body = r->body();
                                               answer.error = r->error();
                                               done(answer);
                                           }));
}

void DorvApiDevelopment::DorvLogin(std::function<void()> success, std::function<void()> fail) {
    Login(std::move(success), [fail = std::move(fail)](const std::string&) {
        if (fail) fail();
    });
}

void DorvApiDevelopment::Login(std::function<void()> success, std::function<void(const std::string&)> fail) {
    // Uses the global preference if there is one, else a new one, and keeps that choice for later
    // logins.
    if (!_sdkPreference) _sdkPreference = SdkPreference::Global() ? SdkPreference::Global() : std::make_shared<SdkPreference>();
    const std::string password = SdkSettings::Get(DorvSetting::kDevelopmentPassword);
    // No request is sent in this case, and fail runs before Login returns.
    if (password.empty()) {
        const std::string error = std::string("登录失败 no development password: set ") + DorvSetting::kDevelopmentPassword;
        LogInDevelopmentError(error);
        if (fail) fail(error);
        return;
    }
    // The body becomes {"channel_id":20,"data":{"plug":1,"info":{"username":…,"password":…}}}.
    Json info = Json::object();
    info["username"] = _sdkPreference->GetDorvApiUserName();
    info["password"] = password;
    Json data = Json::object();
    data["plug"] = 1;
    data["info"] = info;
    PelJsonObject body;
    body.Set("channel_id", _development_channel_id);
    body.Set("data", data);

    engine::Ref<DorvApiDevelopment> self(this);
    Post(_login_url(), body.ToJson(), [self, success = std::move(success), fail = std::move(fail)](const Answer& answer) {
        // With the reference empty, neither success nor fail is called.
        if (!self) return;
        // A transport failure reaches fail too, with the client's error text.
        if (!answer.delivered) {
            LogInDevelopmentError("登录失败 " + answer.error);
            if (fail) fail("登录失败 " + answer.error);
            return;
        }
        // Only 200 is accepted: a 204 fails here, though DorvApi_User would take it as success.
        if (answer.status != 200) {
            const std::string error = "登录失败 state code:" + std::to_string(answer.status);
            if (fail) fail(error);
            LogInDevelopmentError(error);
            return;
        }
        LoginRspData rsp;
        try {
            rsp = PelJson::FromJson<LoginRspData>(answer.body);
        } catch (const std::exception& e) {
            const std::string error = std::string("登录失败 unreadable answer: ") + e.what();
            if (fail) fail(error);
            LogInDevelopmentError(error);
            return;
        }
        if (rsp.data.user.token.empty()) {
            // Without a token every request would log in again: stop here instead.
            const std::string error = "登录失败 answer without token";
            if (fail) fail(error);
            LogInDevelopmentError(error);
            return;
        }
        // Stored before success runs, because the request replayed from DorvApi_User reads all
        // three at once.
        self->account_id = rsp.data.account_id;
        self->user_id = rsp.data.user.user_id;
        self->user_token = rsp.data.user.token;
        if (success) success();
        LogInDevelopmentSuccess("登录成功:" + PelJson::ToJson(rsp));
    });
}

void DorvApiDevelopment::DorvApi_User(const std::string& route, const Json& body,
                                      std::function<void(const DorvApiResponse&)> success,
                                      std::function<void(const std::string&)> fail) {
    if (user_token.empty()) {
        engine::Ref<DorvApiDevelopment> self(this);
        // Everything is captured by copy: the login answers after this call has returned, and fail
        // serves both the login and the replayed request. The replay finds a token, since Login
        // reports success only with one, so it does not come back to this branch.
        Login(
            [self, route, body, success, fail] {
                if (self) self->DorvApi_User(route, body, success, fail);
            },
            fail);
        return;
    }
    // "user/info" and "/user/info" give the same address; an empty route becomes "/".
    const std::string url = _user_api_base_address() + (route.starts_with("/") ? route : "/" + route);
    PelJsonObject request;
    request.Set("channel_id", _development_channel_id);
    request.Set("user_id", user_id);
    request.Set("user_token", user_token);
    request.Set("account_id", account_id);
    request.Set("data", body);
    // Kept for the log only, so that the answer can be written next to its request.
    Json sent = Json::object();
    sent["url"] = url;
    sent["body"] = request.json();
    LogInDevelopment("请求:" + PelJson::Dump(sent));

    Post(url, request.ToJson(), [sent, success = std::move(success), fail = std::move(fail)](const Answer& answer) {
        if (!answer.delivered || answer.status >= 400) {
            // The client's error text comes first; if it is empty, a 404 is reported as "HTTP
            // 404".
            const std::string error = answer.error.empty() ? "HTTP " + std::to_string(answer.status) : answer.error;
            LogInDevelopmentError("响应失败：" + error);
            if (fail) fail(error);
            return;
        }
        HttpPostSuccessResult result{answer.body, {}, answer.status};
        Json pair = Json::object();
        pair["requeset"] = sent;
        pair["response"] = result;
        LogInDevelopmentSuccess("响应成功:" + PelJson::Dump(pair));
        if (success) success(DorvApiResponse(result));
    });
}

}  // namespace Pellon

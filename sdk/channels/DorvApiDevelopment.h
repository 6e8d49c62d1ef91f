#pragma once
// The platform's user API during development, without a channel login: logs a development user in
// under the development channel id, keeps the answer's user id, token and account id, and sends
// requests carrying that login to any route. Every request and answer goes to the engine log in
// colour, with the password and tokens masked.
//
// Requests go through an engine HTTP client of the component's own, so that an error status can be
// told apart from a transport failure and the answer size is bounded. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "sdk/channels/IDorvApi.h"
#include "sdk/config/SdkPreference.h"
#include "sdk/records/DorvModel.h"

namespace engine {
class HttpClient;
}

namespace Pellon {

class DorvApiDevelopment : public engine::Component, public IDorvApi {
public:
    static constexpr const char* kObjectName = "DorvApiDevelopment";
    static constexpr int _development_channel_id = 20;
    static constexpr int kTimeOutSeconds = 60;
    static constexpr std::size_t kMaxAnswerBytes = std::size_t{1} << 20;

    struct LoginRspData {
        struct Data {
            std::string open_id;
            Dorv::Model::User user;
            std::int64_t account_id = 0;
            Dorv::Model::Account account_info;

            template <class Self, class V>
            static void Fields(Self& self, V&& field) {
                field("open_id", self.open_id);
                field("user", self.user);
                field("account_id", self.account_id);
                field("account_info", self.account_info);
            }
        };
        std::string ret;
        Data data;

        template <class Self, class V>
        static void Fields(Self& self, V&& field) {
            field("ret", self.ret);
            field("data", self.data);
        }
    };

    // Made on first use, under a lock, on its own object "DorvApiDevelopment".
    static DorvApiDevelopment* Instance();
    static void ResetForTests();

    // The development user's API base and login address (always the development server's).
    static std::string _user_api_base_address();
    static std::string _login_url();

    void Init();
    // A login with no password set, an error status, an unreadable answer or one without a token
    // calls fail; a transport failure only logs (the caller's own time-out covers it).
    void DorvLogin(std::function<void()> success, std::function<void()> fail);
    // Logs in first when there is no token yet. A login that fails answers the request's fail with
    // the login's error, so the request never waits for ever and never logs in again by itself.
    void DorvApi_User(const std::string& route, const Json& body, std::function<void(const DorvApiResponse&)> success,
                      std::function<void(const std::string&)> fail) override;

    static void LogInDevelopment(const std::string& text);
    static void LogInDevelopmentSuccess(const std::string& text);
    static void LogInDevelopmentError(const std::string& text);

    std::shared_ptr<SdkPreference> _sdkPreference;
    std::int64_t user_id = 0;
    std::string user_token;
    std::int64_t account_id = 0;
    int TimeOutSeconds = kTimeOutSeconds;

private:
    struct Answer {
        bool delivered = false;  // an answer came (any status)
        long status = 0;
        std::string body;
        std::string error;
    };
    void Post(std::string url, std::string body, std::function<void(const Answer&)> done);
    void Login(std::function<void()> success, std::function<void(const std::string&)> fail);
    static std::string Masked(std::string text);

    std::shared_ptr<engine::HttpClient> client_;
};

}  // namespace Pellon

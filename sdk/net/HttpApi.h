#pragma once
// Network time and the client's public address, found by trying a list of servers in turn until
// one answers. Home builds ask, in order, the mini-game server, the app server and the platform API
// server; overseas builds read the "Date" header of public web sites. The base address of every
// server is a setting (SdkSettings.h); an address that is not set is skipped like one that failed.
// All answers come later, on the main thread; a failure reaches the caller only after every address
// was tried, with the error of the last attempt. The client address learnt from a server answer is
// cached for the life of the process.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/net/PelJson.h"

namespace Pellon {

class HttpApi {
public:
    struct ServerInfo {
        std::string clientIp;
        std::int64_t serverTimeMillis = 0;
        std::int64_t serverTimeSeconds = 0;

        template <class Self, class V>
        static void Fields(Self& self, V&& field) {
            field("clientIp", self.clientIp);
            field("serverTimeMillis", self.serverTimeMillis);
            field("serverTimeSeconds", self.serverTimeSeconds);
        }
    };
    struct MiniServerInfoResult {
        bool succeed = false;
        int code = 0;
        std::string codeMsg;
        std::optional<ServerInfo> data;

        template <class Self, class V>
        static void Fields(Self& self, V&& field) {
            field("succeed", self.succeed);
            field("code", self.code);
            field("codeMsg", self.codeMsg);
            field("data", self.data);
        }
    };
    struct AppServerInfoResult {
        int code = 0;
        std::string msg;
        std::string detail;
        std::optional<ServerInfo> data;

        template <class Self, class V>
        static void Fields(Self& self, V&& field) {
            field("code", self.code);
            field("msg", self.msg);
            field("detail", self.detail);
            field("data", self.data);
        }
    };

    using Fail = std::function<void(const std::string&)>;

    static constexpr const char* kMiniGameServerTimePath = "/api/game_content/server_info";
    static constexpr const char* kAppServerTimePath = "/inner/user/server_info";
    static constexpr const char* kOldServerTimePath = "/info";
    static constexpr int kTimeOutSeconds = 60;

    // The three server-time addresses: base address setting + fixed path; "" when the base is unset.
    static std::string MINI_GAME_SERVER_TIME_URL();
    static std::string APP_SERVER_TIME_URL();
    static std::string OLD_SERVER_TIME_URL();

    static void GetServerInfo(std::function<void(const ServerInfo&)> success, Fail fail);
    // Network time in Unix seconds.
    static void GetNTP(std::function<void(std::int64_t)> success, Fail fail);
    // The cached address when there is one; "" at once on an overseas build; else a lookup.
    static void GetIp(std::function<void(const std::string&)> success, Fail fail);

    static inline bool hasCacheIp = false;
    static inline std::string ip;
    static void ResetForTests();

private:
    enum class Kind { MiniGame, App, Old, Site };
    struct Address {
        std::string url;
        Kind kind;
        const char* setting;  // the base address setting it comes from
    };
    using Queue = std::shared_ptr<std::deque<Address>>;

    static void TryGetServerInfo(bool overseas, std::function<void(const ServerInfo&)> success, Fail fail, Queue urls,
                                 std::string error);
};

}  // namespace Pellon

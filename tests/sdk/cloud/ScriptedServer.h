#pragma once
// A small HTTP server on 127.0.0.1 (a free port) whose answer to each request is chosen by the
// test's own function, given the request and how many requests came to its path before. Every
// request is recorded.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sdktest {

class ScriptedServer {
public:
    struct Seen {
        std::string method;
        std::string path;
        std::string body;
    };
    struct Reply {
        // A constructor rather than an aggregate: g++ 12 at -O3 takes the strings of a table of
        // aggregate replies for uninitialised.
        Reply(int s = 200, std::string b = {}, int delay = 0) : status(s), body(std::move(b)), delayMs(delay) {}
        int status;
        std::string body;
        int delayMs;
    };
    using Script = std::function<Reply(const Seen& request, int earlierOnPath)>;

    ScriptedServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply{404, "no script"};
            {
                std::lock_guard lock(mutex_);
                Seen seen{req.method, req.path, req.body};
                const int earlier = counts_[req.path]++;
                seen_.push_back(seen);
                if (script_) reply = script_(seen, earlier);
            }
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
            while (!stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void SetScript(Script script) {
        std::lock_guard lock(mutex_);
        script_ = std::move(script);
    }
    std::vector<Seen> Requests() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::vector<Seen> RequestsOn(const std::string& path) const {
        std::lock_guard lock(mutex_);
        std::vector<Seen> out;
        for (const Seen& s : seen_)
            if (s.path == path) out.push_back(s);
        return out;
    }

private:
    mutable std::mutex mutex_;
    Script script_;
    std::map<std::string, int> counts_;
    std::vector<Seen> seen_;
    std::atomic<bool> stopping_{false};
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

}  // namespace sdktest

/*
 * Gives the network tests a real socket to talk to. The test thread sets replies and reads the
 * request log, while the library's threads run one handler that records the request, looks up its
 * path, waits out the delay and writes the reply. Both sides share the map and the log under one
 * mutex, so an answer can be replaced between requests. The constructor returns only when the
 * server is running, and the destructor ends pending delays before it stops the server and joins
 * the thread.
 */
#pragma once
// A small HTTP server on 127.0.0.1 (a free port) with answers set per path by the test, run on a
// thread of its own. Every request is recorded.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdktest {

class SdkTestServer {
public:
    struct Reply {
        // Not explicit, so a test can pass a braced list such as {404, "gone"} straight to Answer.
        Reply(int s = 200, std::string b = {}, std::vector<std::pair<std::string, std::string>> h = {}, int delay = 0)
            : status(s), body(std::move(b)), headers(std::move(h)), delayMs(delay) {}
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        int delayMs = 0;
    };
    struct Seen {
        std::string method;
        std::string path;
        std::string query;  // the raw query, without "?"
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };

    SdkTestServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                std::lock_guard lock(mutex_);
                Seen seen{req.method, req.path, {}, req.body, {}};
                // Taken from the raw target, so percent escapes stay as sent and a test can check
                // them.
                const auto q = req.target.find('?');
                if (q != std::string::npos) seen.query = req.target.substr(q + 1);
                for (const auto& [k, v] : req.headers) seen.headers.emplace_back(k, v);
                // Stored before the lookup, so requests that end in the 404 below are counted too.
                seen_.push_back(std::move(seen));
                auto it = replies_.find(req.path);
                if (it == replies_.end()) {
                    res.status = 404;
                    res.set_content("no route " + req.path, "text/plain");
                    return;
                }
                // Copied so that the delay runs without the lock. Otherwise one slow reply would
                // block other requests as well as Answer and Requests.
                reply = it->second;
            }
            Nap(reply.delayMs);
            res.status = reply.status;
            for (const auto& [k, v] : reply.headers) res.set_header(k, v);
            res.set_content(reply.body, "application/octet-stream");
        };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SdkTestServer() {
        // Has to come first: it wakes a handler that is still in Nap, which would otherwise hold
        // up the join for its full delay.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return Base() + path; }

    void Answer(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    std::vector<Seen> Requests() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::size_t HitsOn(const std::string& path) const {
        std::lock_guard lock(mutex_);
        std::size_t n = 0;
        for (const Seen& s : seen_) n += s.path == path;
        return n;
    }

private:
    void Nap(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<Seen> seen_;
    // Atomic because Nap reads it on handler threads without holding the mutex.
    std::atomic<bool> stopping_{false};
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

}  // namespace sdktest

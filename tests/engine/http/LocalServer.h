/*
 * Gives HTTP client tests predictable answers: echoes of the request, chosen status codes, delays,
 * redirects, malformed JSON, raw bytes, and bodies that stall or drip. The constructor registers
 * the routes, binds a port and returns only once the accept loop runs, so Url can be used at once.
 * Handlers run on the server's threads and share atomics with the test: echoHits and clientHungUp
 * report back, releaseStream lets a held body go on. The destructor raises stopping first, which
 * the waiting handlers poll, and then stops the server and joins its thread.
 */
#pragma once
// A small HTTP server on 127.0.0.1 (a free port), run by the tests themselves on a thread of its own.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace httptest {

// The thread and the route handlers capture this, so the object must stay at one address; its
// atomics already rule out copying.
class LocalServer {
public:
    static constexpr const char* kDate = "Wed, 21 Oct 2015 07:28:00 GMT";
    // The full length /stream announces: 400 bytes of 'a' come first, then the other 1000 - 400 =
    // 600 as 'b'.
    static constexpr std::size_t kStreamLength = 1000;
    static constexpr std::size_t kStreamFirstPart = 400;

    LocalServer() {
        // Registered before the accept loop starts, so no request can miss a route and the route
        // tables don't change while requests read them.
        Routes();
        // The socket listens once bound, so requests made before the accept loop runs just queue.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the accept loop has begun.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LocalServer() {
        // Has to come before the join: a handler waiting in Nap or /stream, or dripping, ends
        // early only when it sees this flag.
        stopping = true;
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

    std::atomic<bool> stopping{false};
    // Counts GET and POST requests to /echo together, so a test can tell whether and how often a
    // request got through.
    std::atomic<int> echoHits{0};
    // /stream holds back all but its first part until released.
    std::atomic<bool> releaseStream{false};
    // Set by /drip once a write fails, and never cleared; it shows that a client really closed its
    // connection.
    std::atomic<bool> clientHungUp{false};

private:
    // Sleeps that end early when the server stops, so tear-down never waits for a slow answer.
    void Nap(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // Joins the values of a repeated header with commas, in the order they came: two X-Order
    // headers holding 1 and 2 give "1,2".
    static std::string Joined(const httplib::Request& req, const std::string& name) {
        std::string out;
        auto range = req.headers.equal_range(name);
        for (auto it = range.first; it != range.second; ++it) out += (out.empty() ? "" : ",") + it->second;
        return out;
    }

    void Routes() {
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            ++echoHits;
            res.set_header("Date", kDate);
            res.set_header("X-Custom-Thing", "yes");
            res.set_header("Echo-Method", req.method);
            res.set_header("Echo-Content-Type", req.has_header("Content-Type") ? Joined(req, "Content-Type") : "<none>");
            res.set_header("Echo-Expect", req.has_header("Expect") ? Joined(req, "Expect") : "<none>");
            for (const char* name : {"X-Token", "X-Order"})
                if (req.has_header(name)) res.set_header(std::string("Echo-") + name, Joined(req, name));
            res.set_content(req.body, "application/octet-stream");
        };
        server_.Get("/echo", echo);
        server_.Post("/echo", echo);

        // The pattern lets only digits through to stoi: /status/404 answers 404 with the body
        // "status body 404".
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body " + std::string(req.matches[1]), "text/plain");
        });
        server_.Get("/sleep", [this](const httplib::Request& req, httplib::Response& res) {
            const int ms = std::stoi(req.get_param_value("ms"));
            Nap(ms);
            // Names the delay asked for, not the time slept, which is shorter when the server
            // stops.
            res.set_content("slept " + std::to_string(ms), "text/plain");
        });
        server_.Get("/badjson", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBadJson, "application/json");
        });
        server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            // The length is passed because the data starts with a zero byte, where a plain char
            // pointer would end; the - 1 drops the literal's terminator.
            res.set_content(std::string(kBinary, sizeof kBinary - 1), "application/octet-stream");
        });
        // n counts the hops left: n=2 redirects to n=1, then to n=0, which answers "arrived", so a
        // client follows exactly two redirects.
        server_.Get("/redirect", [this](const httplib::Request& req, httplib::Response& res) {
            const int n = std::stoi(req.get_param_value("n"));
            if (n <= 0)
                res.set_content("arrived", "text/plain");
            else
                res.set_redirect(Url("/redirect?n=" + std::to_string(n - 1)));
        });
        server_.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kStreamLength, "application/octet-stream",
                                     [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // The library calls the provider again with the offset
                                         // moved on by what was written: 0 sends the first part,
                                         // and 400 waits here. Stopping ends the wait too.
                                         if (offset >= kStreamFirstPart) {
                                             while (!releaseStream && !stopping)
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                             const std::string rest(kStreamLength - offset, 'b');
                                             return sink.write(rest.data(), rest.size());
                                         }
                                         const std::string first(kStreamFirstPart, 'a');
                                         return sink.write(first.data(), first.size());
                                     });
        });
        // Drips a byte every few milliseconds until a write fails, i.e. until the client hangs up.
        server_.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            // Chunked, because this body has no length to announce; returning false gives up the
            // response.
            res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                if (stopping) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (!sink.write("x", 1)) {
                    clientHungUp = true;
                    return false;
                }
                return true;
            });
        });
    }

public:
    static constexpr const char* kBadJson = "{\"data\": [1, 2,, \"x\"";
    // An array and not a pointer, so that sizeof yields the length of the data.
    static constexpr char kBinary[] = "\x00\x01\xff raw \xe4\xbd\xa0\xe5\xa5\xbd\x00end";

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

}  // namespace httptest

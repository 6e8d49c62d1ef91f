#pragma once
// One request made through HttpClient: an HTTP GET or POST, or the read of a local file. It is an
// AsyncOperation, so a routine can wait for it frame by frame. Main thread only.
// Outcome: failed on a transport error, on an answer with status >= 400, on abort; error() then holds
// the reason (the server's status line for an error status). Body and headers are kept either way.
// Destroying the request aborts its transfer at once and drops its callback.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/platform/HttpHeaders.h"

namespace engine {

class HttpClient;
namespace detail {
struct HttpTransfer;
}

enum class HttpMethod { Get, Post };

struct HttpRequestOptions {
    // Bounds memory against a hostile or broken server; the answer fails past it.
    static constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{256} << 20;

    HttpMethod method = HttpMethod::Get;
    // A full http:// or https:// address, a file:// URL or a local path. Nothing is prefixed.
    std::string url;
    // Sent in this order. Names and values must not hold line breaks (the request fails).
    std::vector<HttpHeader> headers;
    // POST only: sent as raw bytes; the content type is only what `headers` sets.
    std::string body;
    // Whole request, in seconds; <= 0: no time-out of its own.
    int timeoutSeconds = 0;
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

class HttpRequest final : public AsyncOperation {
public:
    using Callback = std::function<void(HttpRequest&)>;

    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool isDone() const override { return done_; }
    // Share of the answer body received, when its length is known; 1 once done.
    float progress() const override { return done_ ? 1.0f : progress_; }

    bool succeeded() const { return succeeded_; }
    // HTTP status of the last answer (after redirects); 0 when none came. Local files read: 200.
    long status() const { return status_; }
    const std::string& error() const { return error_; }
    const std::string& body() const { return body_; }
    const HttpHeaders& headers() const { return headers_; }
    const std::string& url() const { return options_.url; }
    HttpMethod method() const { return options_.method; }

    // Runs once, on the main thread, in the frame poll after the request is done; never inside a
    // call. Set after that poll, it runs at the next one. It may destroy or start requests.
    void SetOnComplete(Callback callback);

    // Ends the transfer now: done, failed, "Request aborted". The callback follows at the next poll.
    void Abort();

private:
    friend class HttpClient;
    HttpRequest(HttpClient* client, std::uint64_t id, HttpRequestOptions options);

    HttpClient* client_;
    std::uint64_t id_;
    HttpRequestOptions options_;
    std::unique_ptr<detail::HttpTransfer> transfer_;

    bool done_ = false;
    bool succeeded_ = false;
    bool notified_ = false;
    float progress_ = 0.0f;
    long status_ = 0;
    std::string error_;
    std::string body_;
    HttpHeaders headers_;
    Callback onComplete_;
};

}  // namespace engine

#pragma once
// HTTP client on libcurl's multi interface. Transfers advance only in the frame's Completions phase,
// polled on the main thread without blocking; there is no thread of its own, and no answer or
// callback ever comes inside a call. Any number of requests may be in flight.
// Certificates are verified; at most kMaxRedirects redirects, over http and https only. Addresses
// are used as given: callers pass full URLs. file:// URLs and plain paths read local files, a
// bounded chunk per frame.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/platform/HttpRequest.h"

namespace engine {

class HttpClient {
public:
    static constexpr int kMaxRedirects = 5;
    static constexpr std::size_t kFileChunkBytes = std::size_t{1} << 20;

    HttpClient();
    // Requests still in flight end as failed ("HTTP client closed") without their callbacks.
    // Not to be destroyed from inside one of its own callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread only (throws std::logic_error elsewhere). The request is never done on return.
    std::shared_ptr<HttpRequest> Send(HttpRequestOptions options);
    std::shared_ptr<HttpRequest> Get(std::string url, std::vector<HttpHeader> headers = {},
                                     int timeoutSeconds = 0);
    std::shared_ptr<HttpRequest> Post(std::string url, std::string body,
                                      std::vector<HttpHeader> headers = {}, int timeoutSeconds = 0);

    // Requests alive and not yet done.
    std::size_t inFlightCount() const;

private:
    friend class HttpRequest;

    void Poll();
    void StartNetwork(HttpRequest& request);
    void StepLocalFile(HttpRequest& request);
    void FinishNetwork(HttpRequest& request, int curlCode);
    void Finish(HttpRequest& request, bool ok, std::string error);
    void ReleaseTransfer(HttpRequest& request);
    void Abort(HttpRequest& request);
    void Forget(HttpRequest& request);
    void QueueNotify(HttpRequest& request) { toNotify_.push_back(request.id_); }
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);

    void* multi_ = nullptr;  // CURLM*
    Loop::HandlerId pollHandler_ = 0;
    std::uint64_t nextId_ = 1;
    std::size_t networkActive_ = 0;
    std::map<std::uint64_t, HttpRequest*> live_;
    std::deque<std::uint64_t> toNotify_;
};

}  // namespace engine

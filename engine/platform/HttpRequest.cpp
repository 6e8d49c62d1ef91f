/*
 * Ties a request's callback and lifetime to its client, which does the transfer work.
 */
#include "engine/platform/HttpRequest.h"

#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpTransfer.h"

namespace engine {

HttpRequest::HttpRequest(HttpClient* client, std::uint64_t id, HttpRequestOptions options)
    : client_(client), id_(id), options_(std::move(options)), transfer_(std::make_unique<detail::HttpTransfer>()) {}

HttpRequest::~HttpRequest() {
    if (client_) client_->Forget(*this);
}

void HttpRequest::SetOnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    // The completion poll has already passed, so the id is queued again; clearing notified_ keeps
    // a second call from queueing it twice.
    if (done_ && notified_ && client_) {
        notified_ = false;
        client_->QueueNotify(*this);
    }
}

void HttpRequest::Abort() {
    if (done_ || !client_) return;
    client_->Abort(*this);
}

}  // namespace engine

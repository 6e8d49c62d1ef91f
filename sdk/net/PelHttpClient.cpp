#include "sdk/net/PelHttpClient.h"

#include "engine/platform/HttpClient.h"
#include "engine/routines/Routines.h"
#include "engine/scene/SceneObject.h"

namespace Pellon {
namespace {

engine::HttpRequestOptions Options(engine::HttpMethod method, std::string url, std::string body,
                                   const HeaderMap& header, int timeOut) {
    engine::HttpRequestOptions o;
    o.method = method;
    o.url = std::move(url);
    o.body = std::move(body);
    o.timeoutSeconds = timeOut > 0 ? timeOut : 0;
    o.headers = header.entries();
    return o;
}

}  // namespace

PelHttpClient* PelHttpClient::CreateInstance() {
    return engine::SceneObject::Create(kObjectName)->AddComponent<PelHttpClient>();
}

std::shared_ptr<engine::HttpClient> PelHttpClient::Client() {
    if (!client_) client_ = std::make_shared<engine::HttpClient>();
    return client_;
}

std::size_t PelHttpClient::inFlightCount() const { return client_ ? client_->inFlightCount() : 0; }

void PelHttpClient::Get(std::string url, GetSuccess success, Fail fail, HeaderMap header, int timeOut) {
    engine::StartRoutine(this, IELudraHttpGet(std::move(url), std::move(success), std::move(fail), std::move(header), timeOut));
}

void PelHttpClient::Post(std::string url, std::string postData, PostSuccess success, Fail fail, HeaderMap header,
                         int timeOut) {
    engine::StartRoutine(this, IELudraHttpPost(std::move(url), std::move(postData), std::move(success),
                                               std::move(fail), std::move(header), timeOut));
}

// The client is held by the routine, so a routine run on another component outlives this one.
engine::Routine PelHttpClient::IELudraHttpGet(std::string url, GetSuccess success, Fail fail, HeaderMap header,
                                              int timeOut) {
    std::shared_ptr<engine::HttpClient> client = Client();
    std::shared_ptr<engine::HttpRequest> request =
        client->Send(Options(engine::HttpMethod::Get, std::move(url), {}, header, timeOut));
    co_await request;
    if (!request->succeeded()) {
        if (fail) fail(request->error());
    } else if (success) {
        success(HttpGetSuccessResult{request->body(), request->headers(), request->status()});
    }
}

engine::Routine PelHttpClient::IELudraHttpPost(std::string url, std::string postData, PostSuccess success, Fail fail,
                                               HeaderMap header, int timeOut) {
    std::shared_ptr<engine::HttpClient> client = Client();
    std::shared_ptr<engine::HttpRequest> request =
        client->Send(Options(engine::HttpMethod::Post, std::move(url), std::move(postData), header, timeOut));
    co_await request;
    if (!request->succeeded()) {
        if (fail) fail(request->error());
    } else if (success) {
        success(HttpPostSuccessResult{request->body(), request->headers(), request->status()});
    }
}

}  // namespace Pellon

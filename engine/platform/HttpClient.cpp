/*
 * Runs HTTP transfers and local file reads without blocking, driven by Poll once per Completions
 * phase. Send classifies a request and starts network ones at once; problems found there are
 * stored and reported by the next Poll, so callers see failures the same way as results. Each
 * request ends in Finish, which frees its curl handle and queues its notice, and Poll runs the
 * callbacks last. live_ holds plain pointers by id, so requests must leave it through Forget
 * before they die. Everything belongs to the main thread.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/HttpTransfer.h"

namespace engine {
namespace {

using Kind = detail::HttpTransfer::Kind;

// curl may write up to CURL_ERROR_SIZE bytes into the buffer it is given, so a smaller one would
// be overrun.
static_assert(std::tuple_size_v<decltype(detail::HttpTransfer::errorBuffer)> >= CURL_ERROR_SIZE);

constexpr const char* kAborted = "Request aborted";
constexpr const char* kClientClosed = "HTTP client closed";

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    // Comparing equally long pieces turns the case-blind name comparison into a prefix test.
    return s.size() >= prefix.size() && HttpHeaders::NamesEqual(s.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Malformed escapes stay as written: a path may hold a literal '%'.
std::string PercentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must exist: "%41" becomes 'A' (4 * 16 + 1 = 65), while a trailing "%4" is
        // copied as written.
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = HexValue(s[i + 1]);
            const int lo = HexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                // Skips the two digits; the loop's own step skips the '%'.
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

// A line break in a name or value would let it smuggle extra headers or a second request.
bool HeaderIsSafe(const HttpHeader& h) {
    if (h.name.empty()) return false;
    // A colon would end the name early and turn its tail into part of the value.
    for (char c : h.name)
        if (c == '\r' || c == '\n' || c == '\0' || c == ':' || c == ' ' || c == '\t') return false;
    for (char c : h.value)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

bool HasHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const HttpHeader& h) { return HttpHeaders::NamesEqual(h.name, name); });
}

// Network transfer or local read. file URLs naming another host are refused.
void ClassifyUrl(const std::string& url, detail::HttpTransfer& t) {
    if (StartsWithNoCase(url, "file:")) {
        std::string_view rest = std::string_view(url).substr(5);
        if (rest.starts_with("//")) {
            rest.remove_prefix(2);
            if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
            if (!rest.starts_with("/")) {
                t.kind = Kind::Rejected;
                t.rejectError = "Only local file URLs are supported: " + url;
                return;
            }
        }
        t.kind = Kind::LocalFile;
        t.path = PercentDecode(rest);
        return;
    }
    // A text without a scheme is a plain path and is not percent-decoded, so a '%' in it keeps its
    // meaning.
    if (url.find("://") == std::string::npos) {
        t.kind = Kind::LocalFile;
        t.path = url;
        return;
    }
    // Other schemes land here as well; the protocol list set in StartNetwork makes curl refuse all
    // but http and https.
    t.kind = Kind::Network;
}

std::string BodyTooLargeText(std::size_t limit) {
    return "Answer body is larger than " + std::to_string(limit) + " bytes";
}

void InitCurlOnce() {
    // curl_global_init has to run before other curl calls, and once is enough however many clients
    // exist.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpClient::HttpClient() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    pollHandler_ = Loop::AddPhaseHandler(FramePhase::Completions, [this] { Poll(); });
}

HttpClient::~HttpClient() {
    // Unhooked first, so no later phase can call Poll on a destroyed client.
    Loop::RemovePhaseHandler(pollHandler_);
    for (auto& [id, request] : live_) {
        // Requests may outlive the client. Unfinished ones are marked as failed, and all lose
        // their callback and client pointer, so closing the client runs no callbacks.
        if (!request->done_) {
            request->done_ = true;
            request->succeeded_ = false;
            request->error_ = kClientClosed;
        }
        // Must come before curl_multi_cleanup below, since it takes the easy handle out of the
        // multi handle.
        ReleaseTransfer(*request);
        request->onComplete_ = nullptr;
        request->client_ = nullptr;
    }
    live_.clear();
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, std::vector<HttpHeader> headers,
                                             int timeoutSeconds) {
    HttpRequestOptions o;
    o.url = std::move(url);
    o.headers = std::move(headers);
    o.timeoutSeconds = timeoutSeconds;
    return Send(std::move(o));
}

std::shared_ptr<HttpRequest> HttpClient::Post(std::string url, std::string body, std::vector<HttpHeader> headers,
                                              int timeoutSeconds) {
    HttpRequestOptions o;
    o.method = HttpMethod::Post;
    o.url = std::move(url);
    o.body = std::move(body);
    o.headers = std::move(headers);
    o.timeoutSeconds = timeoutSeconds;
    return Send(std::move(o));
}

std::shared_ptr<HttpRequest> HttpClient::Send(HttpRequestOptions options) {
    if (!Loop::IsMainThread()) throw std::logic_error("HttpClient is used on the main thread only");
    const std::uint64_t id = nextId_++;
    std::shared_ptr<HttpRequest> request(new HttpRequest(this, id, std::move(options)));
    // live_ does not keep the request alive: if the caller drops the returned pointer, nothing
    // here holds it.
    live_.emplace(id, request.get());

    detail::HttpTransfer& t = *request->transfer_;
    const HttpRequestOptions& o = request->options_;
    ClassifyUrl(o.url, t);
    if (t.kind != Kind::Rejected) {
        // Headers are checked for local files too, so a bad one fails the request whatever its
        // URL.
        for (const auto& h : o.headers) {
            if (!HeaderIsSafe(h)) {
                t.kind = Kind::Rejected;
                t.rejectError = "Invalid request header: \"" + h.name + "\"";
                break;
            }
        }
    }
    if (t.kind == Kind::LocalFile && o.method != HttpMethod::Get) {
        t.kind = Kind::Rejected;
        t.rejectError = "Only GET reads a local file: " + o.url;
    }
    // Runs last, once no check above has rejected the request. It can still turn the kind to
    // Rejected itself, which Poll then reports.
    if (t.kind == Kind::Network) StartNetwork(*request);
    return request;
}

void HttpClient::StartNetwork(HttpRequest& request) {
    detail::HttpTransfer& t = *request.transfer_;
    const HttpRequestOptions& o = request.options_;
    CURL* easy = curl_easy_init();
    if (!easy) {
        t.kind = Kind::Rejected;
        t.rejectError = "Cannot create an HTTP transfer";
        return;
    }
    t.easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, o.url.c_str());
    // The way back from a curl handle to its request, read in Poll. It needs the request to stay
    // at the same address until the handle is released.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer.data());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects need their own list, so an answer cannot lead the transfer to another scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpClient::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request);
    // Stops early when the server declares too large a size. OnBody covers answers that declare
    // none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
    // Zero or less leaves curl's default, which is no limit on the total time.
    if (o.timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(o.timeoutSeconds));

    curl_slist* list = nullptr;
    auto append = [&](const std::string& line) {
        if (curl_slist* next = curl_slist_append(list, line.c_str())) list = next;
    };
    // curl's notation for a header with an empty value is "Name;". Written as "Name:" it would
    // instead remove the header, which is what the two POST lines below rely on.
    for (const auto& h : o.headers) append(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);
    if (o.method == HttpMethod::Post) {
        // Without these curl would label the body as a form and hold it back for "100 Continue".
        if (!HasHeader(o.headers, "Content-Type")) append("Content-Type:");
        if (!HasHeader(o.headers, "Expect")) append("Expect:");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl keeps the pointer and does not copy the body, so options_.body must stay unchanged
        // until the handle is released. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, o.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // curl uses the list during the transfer without copying it, so it is kept here and freed
    // after the handle.
    t.requestHeaders = list;
    if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        // Cleaned up by hand because networkActive_ has not been raised yet. Clearing both
        // pointers makes a later ReleaseTransfer skip them, so the count is not lowered by
        // mistake.
        curl_easy_cleanup(easy);
        curl_slist_free_all(list);
        t.easy = nullptr;
        t.requestHeaders = nullptr;
        t.kind = Kind::Rejected;
        t.rejectError = "Cannot start an HTTP transfer";
        return;
    }
    // Counts handles attached to the multi handle; ReleaseTransfer lowers it again.
    ++networkActive_;
}

std::size_t HttpClient::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& request = *static_cast<HttpRequest*>(user);
    const std::size_t n = size * count;
    // With a limit of 10 and 8 bytes held, a piece of 3 is refused whole. Answering 0 makes curl
    // fail the transfer with a write error, and the flag lets FinishNetwork name the real cause.
    if (request.body_.size() + n > request.options_.maxBodyBytes) {
        request.transfer_->bodyTooLarge = true;
        return 0;
    }
    request.body_.append(data, n);
    return n;
}

std::size_t HttpClient::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<HttpRequest*>(user)->transfer_;
    const std::size_t n = size * count;
    // The untrimmed text is kept because a leading blank marks a continuation line, and Trim would
    // remove it.
    const std::string_view raw(data, n);
    const std::string_view line = Trim(raw);
    if (raw.starts_with("HTTP/")) {
        // Each answer (a redirect, an interim 100) starts afresh; the last one's headers remain.
        t.statusLine = std::string(line);
        t.answerHeaders.clear();
    } else if ((raw.starts_with(" ") || raw.starts_with("\t")) && !t.answerHeaders.empty()) {
        if (!line.empty()) {
            // A continuation joins the previous value with one space: "a" followed by "  b"
            // becomes "a b".
            std::string& v = t.answerHeaders.back().value;
            if (!v.empty()) v += ' ';
            v += line;
        }
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        // Splits at the first colon, so a value such as "10:20" keeps its own. The blank line that
        // ends the headers has no colon and adds nothing.
        t.answerHeaders.push_back({std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    // Any other count would make curl abort the transfer, so ignored lines are also reported as
    // taken.
    return n;
}

void HttpClient::Poll() {
    // Finish marks requests and queues notices but does not erase from live_, so this walk stays
    // valid. User callbacks wait for the last part of Poll for the same reason.
    for (auto& [id, request] : live_) {
        if (request->done_) continue;
        switch (request->transfer_->kind) {
        case Kind::Rejected: Finish(*request, false, request->transfer_->rejectError); break;
        case Kind::LocalFile: StepLocalFile(*request); break;
        case Kind::Network: break;
        }
    }

    if (networkActive_ > 0) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            HttpRequest* request = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &request);
            // Copied out now because the message is no longer valid once FinishNetwork removes the
            // handle.
            const CURLcode code = msg->data.result;
            if (request) FinishNetwork(*request, code);
        }
        for (auto& [id, request] : live_) {
            detail::HttpTransfer& t = *request->transfer_;
            if (request->done_ || t.kind != Kind::Network || !t.easy) continue;
            curl_off_t length = -1;
            curl_easy_getinfo(static_cast<CURL*>(t.easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            // Without a known length, progress keeps its last value. Otherwise 300 of 400 bytes
            // gives 0.75, capped at 0.99 so that 1.0 is left to Finish.
            if (length > 0)
                request->progress_ = std::min(0.99f, static_cast<float>(static_cast<double>(request->body_.size()) /
                                                                         static_cast<double>(length)));
        }
    }

    // Callbacks may destroy, abort or start requests: walk ids, resolving each afresh.
    std::deque<std::uint64_t> batch;
    // Ids queued during a callback go into the emptied queue and wait for the next Poll, so this
    // loop ends even if callbacks keep adding work.
    batch.swap(toNotify_);
    for (std::uint64_t id : batch) {
        auto it = live_.find(id);
        if (it == live_.end()) continue;
        HttpRequest& request = *it->second;
        // notified_ keeps a request from being told twice, even if its id was queued more than
        // once.
        if (!request.done_ || request.notified_) continue;
        request.notified_ = true;
        // Moved out first: the callback may hold the last owner of the request.
        HttpRequest::Callback callback = std::move(request.onComplete_);
        // A moved-from callback need not be empty, so it is cleared explicitly.
        request.onComplete_ = nullptr;
        if (!callback) continue;
        try {
            // The request may be gone when this returns, so nothing below touches it. An exception
            // is logged and the remaining callbacks still run.
            callback(request);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

// Reads one chunk per Poll, so a large file is spread over several frames. The first call also
// checks and opens the file.
void HttpClient::StepLocalFile(HttpRequest& request) {
    detail::HttpTransfer& t = *request.transfer_;
    if (!t.opened) {
        t.opened = true;
        std::error_code ec;
        // Folders and pipes are refused here; opening a pipe could block the main thread.
        if (!std::filesystem::is_regular_file(t.path, ec)) {
            Finish(request, false, "Cannot read file: " + t.path);
            return;
        }
        t.fileSize = std::filesystem::file_size(t.path, ec);
        // An unknown size counts as 0, which turns progress off; the limit is still enforced on
        // the bytes read.
        if (ec) t.fileSize = 0;
        if (t.fileSize > request.options_.maxBodyBytes) {
            Finish(request, false, BodyTooLargeText(request.options_.maxBodyBytes));
            return;
        }
        t.file.open(t.path, std::ios::binary);
        if (!t.file.is_open()) {
            Finish(request, false, "Cannot read file: " + t.path);
            return;
        }
    }
    const std::size_t old = request.body_.size();
    // Grows the body by a full chunk, reads straight into it, then cuts it back to what arrived.
    request.body_.resize(old + kFileChunkBytes);
    t.file.read(request.body_.data() + old, static_cast<std::streamsize>(kFileChunkBytes));
    const auto got = static_cast<std::size_t>(t.file.gcount());
    request.body_.resize(old + got);
    // A short read at the end of the file sets the eof and fail bits, which is normal; bad marks a
    // real read error.
    if (t.file.bad()) {
        Finish(request, false, "Cannot read file: " + t.path);
        return;
    }
    // Checked again because the file may have grown since its size was taken.
    if (request.body_.size() > request.options_.maxBodyBytes) {
        Finish(request, false, BodyTooLargeText(request.options_.maxBodyBytes));
        return;
    }
    // A short chunk means the end. A file of exactly two chunks needs a third call, which reads 0
    // bytes and finishes.
    if (got < kFileChunkBytes) {
        // Gives a local read the status of a successful HTTP answer, so callers can treat both
        // alike.
        request.status_ = 200;
        Finish(request, true, {});
        return;
    }
    if (t.fileSize > 0)
        request.progress_ = std::min(0.99f, static_cast<float>(static_cast<double>(request.body_.size()) /
                                                                static_cast<double>(t.fileSize)));
}

void HttpClient::FinishNetwork(HttpRequest& request, int curlCode) {
    detail::HttpTransfer& t = *request.transfer_;
    long status = 0;
    // Must be read before Finish, which destroys the handle.
    curl_easy_getinfo(static_cast<CURL*>(t.easy), CURLINFO_RESPONSE_CODE, &status);
    request.status_ = status;
    request.headers_ = HttpHeaders(std::move(t.answerHeaders));
    const auto code = static_cast<CURLcode>(curlCode);
    // curl reports success for any complete answer, so a 404 comes through here as well; Finish
    // turns it into a failure by its status.
    if (code == CURLE_OK) {
        Finish(request, true, {});
        return;
    }
    std::string error;
    // The size limit is tested first because curl's own text would speak of a write error. Next
    // comes the detailed text in the buffer, then the general one for the code.
    if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED)
        error = BodyTooLargeText(request.options_.maxBodyBytes);
    else if (t.errorBuffer[0] != '\0')
        error = std::string(t.errorBuffer.data());
    else
        error = curl_easy_strerror(code);
    Finish(request, false, std::move(error));
}

void HttpClient::Finish(HttpRequest& request, bool ok, std::string error) {
    request.done_ = true;
    request.progress_ = 1.0f;
    if (!ok) {
        request.succeeded_ = false;
        request.error_ = std::move(error);
    } else if (request.status_ >= 400) {
        request.succeeded_ = false;
        const std::string& line = request.transfer_->statusLine;
        // A 404 usually carries its status line as the error; if none was received the text is
        // "HTTP error 404". The body stays readable in both cases.
        request.error_ = line.empty() ? "HTTP error " + std::to_string(request.status_) : line;
    } else {
        request.succeeded_ = true;
    }
    // Frees the handle and file now, not when the caller drops the request, which may be much
    // later.
    ReleaseTransfer(request);
    QueueNotify(request);
}

// Can be called repeatedly: each resource is cleared once freed, so Forget or the destructor may
// follow Finish without freeing twice or lowering the count again.
void HttpClient::ReleaseTransfer(HttpRequest& request) {
    detail::HttpTransfer& t = *request.transfer_;
    if (t.easy) {
        // The handle leaves the multi handle before it is destroyed, the order libcurl asks for.
        curl_multi_remove_handle(Multi(multi_), static_cast<CURL*>(t.easy));
        curl_easy_cleanup(static_cast<CURL*>(t.easy));
        t.easy = nullptr;
        --networkActive_;
    }
    if (t.requestHeaders) {
        curl_slist_free_all(t.requestHeaders);
        t.requestHeaders = nullptr;
    }
    if (t.file.is_open()) t.file.close();
}

void HttpClient::Abort(HttpRequest& request) {
    // Saves the status and headers received so far while the handle still exists. The status is 0
    // when no answer has arrived.
    if (request.transfer_->kind == Kind::Network && request.transfer_->easy) {
        long status = 0;
        curl_easy_getinfo(static_cast<CURL*>(request.transfer_->easy), CURLINFO_RESPONSE_CODE, &status);
        request.status_ = status;
        request.headers_ = HttpHeaders(std::move(request.transfer_->answerHeaders));
    }
    Finish(request, false, kAborted);
}

void HttpClient::Forget(HttpRequest& request) {
    ReleaseTransfer(request);
    // An id still waiting in toNotify_ may stay there, since Poll skips ids it cannot find in
    // live_.
    live_.erase(request.id_);
}

std::size_t HttpClient::inFlightCount() const {
    return static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.end(), [](const auto& p) { return !p.second->done_; }));
}

}  // namespace engine

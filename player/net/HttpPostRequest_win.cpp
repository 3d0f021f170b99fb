// The player's HTTP client over RunHttpExchange.
#include "player/net/HttpPostRequest.h"
#include "player/net/HttpRequestBytes.h"

namespace {

// Wraps RunHttpExchange in a remembering POST client and a one-shot GET. Both check the address
// with PrepareHttpExchange first, so a refused one is logged and no exchange starts. Send holds
// callLock_ for its whole run but stateLock_ only while copying fields, so SetOptions, ReplyBody
// and LastUrl need not wait for the network. ReplyBody reads what the last Send that wanted a
// reply left behind.
void Log(const std::string& text) {
    OutputDebugStringA(("http: " + text + "\n").c_str());
}

}  // namespace

HttpPostRequest::HttpPostRequest(const SocketCalls& calls)
    : calls_(calls), stopped_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

HttpPostRequest::~HttpPostRequest() {
    if (stopped_) CloseHandle(stopped_);
}

void HttpPostRequest::Stop() {
    if (stopped_) SetEvent(stopped_);
}

void HttpPostRequest::SetOptions(bool wantReply, uint32_t timeoutMs) {
    std::lock_guard<std::mutex> hold(stateLock_);
    wantReply_ = wantReply;
    timeoutMs_ = timeoutMs;
}

bool HttpPostRequest::Send(const std::string& url, const std::string& body) {
    std::lock_guard<std::mutex> serial(callLock_);
    HttpExchangeRequest request;
    ParsedUrl parsed;
    std::string why;
    const bool usable = PrepareHttpExchange(url, parsed, why);
    {
        std::lock_guard<std::mutex> hold(stateLock_);
        url_ = parsed;
        body_ = body;
        request.wantReply = wantReply_;
        request.timeoutMs = timeoutMs_;
        if (wantReply_) {
            haveReply_ = false;
            replyBody_.clear();
        }
    }
    if (!usable) {
        Log(why);
        return false;
    }
    if (stopped_ && WaitForSingleObject(stopped_, 0) == WAIT_OBJECT_0) {
        Log(url + ": stopped");
        return false;
    }
    request.stop = stopped_;
    request.host = parsed.host;
    request.port = parsed.port;
    request.bytes = BuildPostRequest(parsed.host, parsed.path, body);
    request.maxReplyBytes = HTTP_MAX_REPLY_BYTES;
    HttpExchangeResult result = RunHttpExchange(request, calls_);
    if (!result.finished) {
        Log(url + ": " + result.failure);
        return false;
    }
    if (request.wantReply) {
        std::lock_guard<std::mutex> hold(stateLock_);
        haveReply_ = true;
        replyBody_ = std::move(result.body);
    }
    return true;
}

bool HttpPostRequest::ReplyBody(std::string& out) {
    std::lock_guard<std::mutex> hold(stateLock_);
    if (!haveReply_) return false;
    out = replyBody_;
    return true;
}

ParsedUrl HttpPostRequest::LastUrl() const {
    std::lock_guard<std::mutex> hold(stateLock_);
    return url_;
}

bool FetchUrlBytes(const std::string& url, size_t maxBytes, uint32_t timeoutMs, std::string& body,
                   const SocketCalls& calls) {
    ParsedUrl parsed;
    std::string why;
    if (!PrepareHttpExchange(url, parsed, why)) {
        Log(why);
        return false;
    }
    HttpExchangeRequest request;
    request.host = parsed.host;
    request.port = parsed.port;
    request.bytes = BuildGetRequest(parsed.host, parsed.path);
    request.wantReply = true;
    request.maxReplyBytes = maxBytes;
    request.timeoutMs = timeoutMs;
    HttpExchangeResult result = RunHttpExchange(request, calls);
    if (!result.finished) {
        Log(url + ": " + result.failure);
        return false;
    }
    // Reached only after a finished exchange; on every failure the caller's body keeps its old
    // content.
    body = std::move(result.body);
    return true;
}

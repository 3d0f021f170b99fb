// The player's HTTP client: one POST per call on a short-lived worker thread, waited for with
// a time-out; calls from several threads are served one at a time. Also the plain GET that
// fetches a document (the advertiser feed) with a cap and a time-out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "player/net/HttpAddress.h"
#include "player/net/HttpClient.h"
#include "player/net/HttpExchange.h"
#include "player/net/Url.h"

constexpr size_t HTTP_MAX_REPLY_BYTES = 16 * 1024;  // cap of a POST's reply

class HttpPostRequest : public HttpClient {
public:
    explicit HttpPostRequest(const SocketCalls& calls = WinsockCalls());
    ~HttpPostRequest() override;
    HttpPostRequest(const HttpPostRequest&) = delete;
    HttpPostRequest& operator=(const HttpPostRequest&) = delete;

    void SetOptions(bool wantReply, uint32_t timeoutMs) override;
    // Refused at once (false) when the address is not a plain HTTP address the request can
    // carry whole; otherwise false when the exchange did not finish within the time-out.
    bool Send(const std::string& url, const std::string& body) override;
    bool ReplyBody(std::string& out) override;

    // The last address's parts, as Send read them.
    ParsedUrl LastUrl() const;
    // Ends a request under way at once (it fails) and refuses every later one, from any thread:
    // the program's end need not wait for a silent server.
    void Stop();

private:
    const SocketCalls& calls_;
    HANDLE stopped_ = nullptr;      // manual-reset, set by Stop
    std::mutex callLock_;           // held for a whole Send
    mutable std::mutex stateLock_;  // guards the fields below
    bool wantReply_ = false;
    uint32_t timeoutMs_ = 1000;
    ParsedUrl url_;
    std::string body_;
    bool haveReply_ = false;  // the last request that wanted a reply got a complete one
    std::string replyBody_;
};

// One GET of url; true with the body of a complete status 200 reply of at most maxBytes
// (header block included) that arrived within timeoutMs.
bool FetchUrlBytes(const std::string& url, size_t maxBytes, uint32_t timeoutMs, std::string& body,
                   const SocketCalls& calls = WinsockCalls());

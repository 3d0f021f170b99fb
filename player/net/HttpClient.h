// The player's HTTP client as its callers see it: one POST at a time, with the options of
// the next request set first. HttpPostRequest is the Winsock implementation; tests of the
// callers substitute their own.
#pragma once

#include <cstdint>
#include <string>

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Whether the next requests read a reply, and how long each may take in all.
    virtual void SetOptions(bool wantReply, uint32_t timeoutMs) = 0;
    // One POST of body to url; true when the exchange finished within the time-out (with a
    // complete reply when one is wanted).
    virtual bool Send(const std::string& url, const std::string& body) = 0;
    // The body of the last request that wanted a reply (one that wants none leaves it): false
    // when that request failed, or its reply was not a complete status 200 reply.
    virtual bool ReplyBody(std::string& out) = 0;
};

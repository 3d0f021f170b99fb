// Test helper: an HttpClient that records each request, answers with a set reply and can hold
// every Send until the test lets it go.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "player/net/HttpClient.h"

class FakeHttpClient : public HttpClient {
public:
    struct Request {
        std::string url;
        std::string body;
        bool wantReply;
        uint32_t timeoutMs;
    };

    void SetOptions(bool wantReply, uint32_t timeoutMs) override {
        std::lock_guard<std::mutex> hold(lock_);
        wantReply_ = wantReply;
        timeoutMs_ = timeoutMs;
    }
    bool Send(const std::string& url, const std::string& body) override {
        std::unique_lock<std::mutex> hold(lock_);
        requests_.push_back({url, body, wantReply_, timeoutMs_});
        changed_.notify_all();
        changed_.wait(hold, [this] { return !holding_; });
        return finishes_;
    }
    bool ReplyBody(std::string& out) override {
        std::lock_guard<std::mutex> hold(lock_);
        if (!finishes_ || !hasReply_) return false;
        out = reply_;
        return true;
    }

    // The next Sends finish (or not), with this reply body (or none).
    void Answer(bool finishes, bool hasReply, std::string reply = {}) {
        std::lock_guard<std::mutex> hold(lock_);
        finishes_ = finishes;
        hasReply_ = hasReply;
        reply_ = std::move(reply);
    }
    void Hold(bool holding) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            holding_ = holding;
        }
        changed_.notify_all();
    }
    // Waits until at least count requests have been seen (a Send under way counts).
    std::vector<Request> WaitForRequests(size_t count) {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] { return requests_.size() >= count; });
        return requests_;
    }
    std::vector<Request> Requests() {
        std::lock_guard<std::mutex> hold(lock_);
        return requests_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Request> requests_;
    bool wantReply_ = false;
    uint32_t timeoutMs_ = 0;
    bool holding_ = false;
    bool finishes_ = true;
    bool hasReply_ = false;
    std::string reply_;
};

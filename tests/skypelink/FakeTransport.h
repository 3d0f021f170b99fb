// Test helper: a transport without windows. It records what the link sends, answers with the
// results a test queues, and lets the test play Skype's side through the link's events.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "skypelink/SkypeReply.h"
#include "skypelink/SkypeTransport.h"

class FakeTransport : public SkypeTransport {
public:
    struct Sent {
        SkypeWindow target;
        uint32_t dwData;
        std::string bytes;  // all count bytes, the terminator included
    };
    // Shared with the test, which keeps this while the link owns the transport.
    struct State {
        SkypeTransportEvents* events = nullptr;
        bool startResult = true;
        bool running = false;
        int broadcasts = 0;
        std::deque<bool> broadcastResults;  // then true
        std::deque<bool> sendResults;       // then true
        std::function<void()> onBroadcast;  // runs inside the broadcast, as Skype's answer would
        std::vector<Sent> sent;
    };

    explicit FakeTransport(State& state) : state_(state) {}
    bool Start(SkypeTransportEvents& events) override {
        state_.events = &events;
        state_.running = state_.startResult;
        return state_.startResult;
    }
    void Stop() override { state_.running = false; }
    SkypeWindow OwnWindow() const override { return state_.running ? OWN_WINDOW : 0; }
    bool BroadcastDiscover() override {
        ++state_.broadcasts;
        if (state_.onBroadcast) state_.onBroadcast();
        return Next(state_.broadcastResults);
    }
    bool SendCopyData(SkypeWindow target, uint32_t dwData, const char* bytes, size_t count) override {
        state_.sent.push_back(Sent{target, dwData, std::string(bytes, count)});
        return Next(state_.sendResults);
    }

    static constexpr SkypeWindow OWN_WINDOW = 0x100;
    static constexpr SkypeWindow SKYPE_WINDOW = 0x200;

private:
    static bool Next(std::deque<bool>& results) {
        if (results.empty()) return true;
        bool result = results.front();
        results.pop_front();
        return result;
    }
    State& state_;
};

// The web site's outfit lookup on a worker thread of its own, so that the thread that asks
// (the player's window) never waits for the site: one lookup runs at a time, a newer id
// waits in place of an older one that has not started, and every finished lookup is left for
// the asking thread to take, which applies it there.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "player/net/BackgroundWorker.h"
#include "player/net/HttpClient.h"
#include "player/outfit/OutfitNumbers.h"

struct OutfitLookupResult {
    int32_t outfitId = 0;
    bool found = false;     // the site answered with 14 outfit numbers
    OutfitNumbers numbers;  // when found
};

// The lookup itself: an empty POST to webSiteUrl + "api/PimloDataForZV.aspx?fid=" + id with a
// 5-second time-out; true with the numbers the reply's body begins with.
bool LookUpOutfit(HttpClient& http, const std::string& webSiteUrl, int32_t outfitId, OutfitNumbers& numbers);

class OutfitLookup {
public:
    // Only the worker uses client from now on. resultWaiting is called on the worker after
    // every lookup (the window posts itself a message there); both outlive the object.
    OutfitLookup(HttpClient& client, std::function<void()> resultWaiting);
    OutfitLookup(const OutfitLookup&) = delete;
    OutfitLookup& operator=(const OutfitLookup&) = delete;

    // Asks for the outfit with that id; never waits for the network. False once stopped.
    bool Ask(const std::string& webSiteUrl, int32_t outfitId);
    // The lookups finished since the last call, oldest first.
    std::vector<OutfitLookupResult> TakeResults();
    // Waits until no lookup is waiting or running, at most the given time; true when idle.
    bool WaitUntilIdle(uint32_t milliseconds) { return worker_.WaitUntilIdle(milliseconds); }
    // Ends the worker: a lookup under way finishes within its time-out (at once when its client
    // has been stopped), a waiting one is dropped.
    void Stop() { worker_.Stop(); }

private:
    struct Request {
        std::string webSiteUrl;
        int32_t outfitId = 0;
    };
    void LookUp(const Request& request);

    // Finished lookups nobody took are few: older ones go first.
    static constexpr size_t RESULTS_MAX = 16;

    HttpClient& client_;
    const std::function<void()> resultWaiting_;
    std::mutex resultsLock_;  // guards results_
    std::deque<OutfitLookupResult> results_;
    // One lookup waits at most, the newest id in place of an older one.
    BackgroundWorker<Request> worker_;  // last: it may run a lookup once it exists
};

// The outfit lookup's worker.
#include "player/outfit/OutfitLookup.h"

#include <chrono>
#include <iterator>
#include <utility>

#include "player/net/DataServerRequests.h"

bool LookUpOutfit(HttpClient& http, const std::string& webSiteUrl, int32_t outfitId, OutfitNumbers& numbers) {
    http.SetOptions(true, LOOKUP_TIMEOUT_MS);
    if (!http.Send(OutfitLookupUrl(webSiteUrl, outfitId), std::string())) return false;
    std::string body;
    return http.ReplyBody(body) && ParseOutfitNumbers(body, numbers);
}

OutfitLookup::OutfitLookup(HttpClient& client, std::function<void()> resultWaiting)
    : client_(client), resultWaiting_(std::move(resultWaiting)) {
    worker_ = std::thread([this] {
        try {
            Work();
        } catch (...) {
            // Nothing may leave the thread.
        }
    });
}

OutfitLookup::~OutfitLookup() {
    Stop();
}

bool OutfitLookup::Ask(const std::string& webSiteUrl, int32_t outfitId) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (stopping_) return false;
        waiting_ = Request{webSiteUrl, outfitId};
    }
    changed_.notify_all();
    return true;
}

std::vector<OutfitLookupResult> OutfitLookup::TakeResults() {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<OutfitLookupResult> taken(std::make_move_iterator(results_.begin()),
                                          std::make_move_iterator(results_.end()));
    results_.clear();
    return taken;
}

bool OutfitLookup::WaitUntilIdle(uint32_t milliseconds) {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, std::chrono::milliseconds(milliseconds),
                             [this] { return !waiting_ && !running_; });
}

void OutfitLookup::Stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        waiting_.reset();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void OutfitLookup::Work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return stopping_ || waiting_; });
        if (stopping_) break;
        const Request request = std::move(*waiting_);
        waiting_.reset();
        running_ = true;
        hold.unlock();
        OutfitLookupResult result;
        result.outfitId = request.outfitId;
        try {
            result.found = LookUpOutfit(client_, request.webSiteUrl, request.outfitId, result.numbers);
        } catch (...) {
            result.found = false;
        }
        hold.lock();
        if (results_.size() >= RESULTS_MAX) results_.pop_front();
        results_.push_back(result);
        running_ = false;
        hold.unlock();
        // Told outside the lock, after the result can be taken.
        try {
            if (resultWaiting_) resultWaiting_();
        } catch (...) {
        }
        changed_.notify_all();
        hold.lock();
    }
    running_ = false;
    changed_.notify_all();
}

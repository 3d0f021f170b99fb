// The outfit lookup's worker.
#include "player/outfit/OutfitLookup.h"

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
    : client_(client),
      resultWaiting_(std::move(resultWaiting)),
      worker_(1, WhenFull::REPLACE_NEWEST, [this](Request& request) { LookUp(request); }) {}

bool OutfitLookup::Ask(const std::string& webSiteUrl, int32_t outfitId) {
    return worker_.Post(Request{webSiteUrl, outfitId});
}

std::vector<OutfitLookupResult> OutfitLookup::TakeResults() {
    std::lock_guard<std::mutex> hold(resultsLock_);
    std::vector<OutfitLookupResult> taken(std::make_move_iterator(results_.begin()),
                                          std::make_move_iterator(results_.end()));
    results_.clear();
    return taken;
}

// On the worker: the result is left to be taken before the window is told.
void OutfitLookup::LookUp(const Request& request) {
    OutfitLookupResult result;
    result.outfitId = request.outfitId;
    try {
        result.found = LookUpOutfit(client_, request.webSiteUrl, request.outfitId, result.numbers);
    } catch (...) {
        result.found = false;
    }
    {
        std::lock_guard<std::mutex> hold(resultsLock_);
        if (results_.size() >= RESULTS_MAX) results_.pop_front();
        results_.push_back(result);
    }
    if (resultWaiting_) resultWaiting_();
}

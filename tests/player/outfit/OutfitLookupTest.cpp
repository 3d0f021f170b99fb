// The outfit lookup's worker: the asking thread never waits, one lookup runs at a time, a
// newer id takes the place of an older one still waiting, every finished lookup is told and
// left to be taken, and a stop while the site is silent ends once that lookup has.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "player/outfit/OutfitLookup.h"
#include "tests/player/net/FakeHttpClient.h"

namespace {

const char* const SITE = "http://site/";

std::string LookupUrl(int32_t id) {
    return std::string(SITE) + "api/PimloDataForZV.aspx?fid=" + std::to_string(id);
}

TEST(OutfitLookup, OneAtATimeAndANewerIdInPlaceOfAWaitingOne) {
    FakeHttpClient site;
    site.Hold(true);
    site.Answer(true, true, "1,2,3,4,5,6,7,8,9,10,11,12,13,14");
    std::atomic<int> told{0};
    OutfitLookup lookup(site, [&] { ++told; });
    ASSERT_TRUE(lookup.Ask(SITE, 1));
    site.WaitForRequests(1);
    // The site is silent; the asking thread goes on.
    ASSERT_TRUE(lookup.Ask(SITE, 2));
    ASSERT_TRUE(lookup.Ask(SITE, 3));
    EXPECT_TRUE(lookup.TakeResults().empty());
    EXPECT_FALSE(lookup.WaitUntilIdle(10));
    site.Hold(false);
    ASSERT_TRUE(lookup.WaitUntilIdle(5000));
    const auto results = lookup.TakeResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].outfitId, 1);
    EXPECT_EQ(results[1].outfitId, 3);
    EXPECT_TRUE(results[1].found);
    EXPECT_EQ(results[1].numbers[13], 14);
    const auto requests = site.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].url, LookupUrl(1));
    EXPECT_EQ(requests[1].url, LookupUrl(3));
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(lookup.TakeResults().empty()) << "taken once";
}

TEST(OutfitLookup, ALookupThatFindsNothingIsToldAsWell) {
    FakeHttpClient site;
    site.Answer(true, true, "1,2,3");
    std::atomic<int> told{0};
    OutfitLookup lookup(site, [&] { ++told; });
    ASSERT_TRUE(lookup.Ask(SITE, 5));
    ASSERT_TRUE(lookup.WaitUntilIdle(5000));
    const auto results = lookup.TakeResults();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].found);
    EXPECT_EQ(told, 1);
}

TEST(OutfitLookup, AStopWhileTheSiteIsSilentEndsWithThatLookup) {
    FakeHttpClient site;
    site.Hold(true);
    OutfitLookup lookup(site, [] {});
    ASSERT_TRUE(lookup.Ask(SITE, 1));
    site.WaitForRequests(1);
    ASSERT_TRUE(lookup.Ask(SITE, 2));
    std::thread stopping([&] { lookup.Stop(); });
    while (lookup.Ask(SITE, 3)) std::this_thread::yield();  // refused once the stop has begun
    site.Hold(false);  // the silent site's time-out
    stopping.join();
    EXPECT_EQ(site.Requests().size(), 1u) << "the waiting id is dropped";
}

}  // namespace

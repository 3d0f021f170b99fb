// Reloading one user's files into the outfit store: the account file, a new record only when
// the outfit reads whole, an existing one read in place.
#include <gtest/gtest.h>

#include "framework/io/FileAccess.h"
#include "player/outfit/UserStore.h"
#include "tests/avatar/CatalogueFiles.h"

using namespace testfiles;

namespace {

TEST(UserStore, ReloadsTheAccountFileAndTheOutfit) {
    OutfitStore store;
    store.Open(Wide(CaseFolder("UserStoreReload")));
    OutfitRecord r;
    r.item0 = 5;
    ASSERT_TRUE(WriteOutfitRecord(store.folder + u"\\me.cfg", r));
    ASSERT_TRUE(WriteAckFile(store.folder + u"\\me.dat", "account", AckMap{{"friend", 3}}));
    store.acks = {{"stale", 1}};
    ASSERT_TRUE(LoadUserStore(store, "me"));
    EXPECT_EQ(store.accountName, "account");
    EXPECT_EQ(store.acks, (AckMap{{"friend", 3}}));
    ASSERT_EQ(store.records.count("me"), 1u);
    EXPECT_EQ(store.records["me"].item0, 5);

    // Short file: the entry is read in place and left all zero; a missing one keeps it.
    ASSERT_TRUE(ReplaceFileContents(store.folder + u"\\me.cfg", std::vector<uint8_t>(10, 7)));
    LoadUserStore(store, "me");
    EXPECT_EQ(store.records["me"].item0, 0);
    store.records["me"].item0 = 9;
    ASSERT_TRUE(DeleteFileAtW(store.folder + u"\\me.cfg"));
    LoadUserStore(store, "me");
    EXPECT_EQ(store.records["me"].item0, 9);

    // A short or missing file adds no record; a handle that names no file reads nothing.
    ASSERT_TRUE(ReplaceFileContents(store.folder + u"\\short.cfg", std::vector<uint8_t>(43, 7)));
    LoadUserStore(store, "short");
    LoadUserStore(store, "nobody");
    EXPECT_EQ(store.records.count("short"), 0u);
    EXPECT_EQ(store.records.count("nobody"), 0u);
    store.accountName = "kept";
    EXPECT_TRUE(LoadUserStore(store, "..\\me"));
    EXPECT_EQ(store.accountName, "kept");
}

}  // namespace

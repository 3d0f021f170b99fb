// The hand-over's files: written only for a handle that is a plain file name, the record and
// the account name read back as the player reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "editor/profile/HandOverFiles.h"
#include "framework/io/FileAccess.h"
#include "framework/strings/Utf8Conversion.h"

namespace {

// A fresh program folder below the working folder, its Pimlo folder emptied.
std::u16string ProgramFolder(const std::string& name) {
    CreateFolderW(u"handover_cases");
    const std::u16string folder = u"handover_cases\\" + Utf8ToWide(name);
    CreateFolderW(folder);
    std::vector<std::u16string> names;
    // Files left by an earlier run would otherwise count as written by this one. The Pimlo folder
    // itself stays if it was there.
    if (ListFolderW(folder + u"\\Pimlo", names))
        for (const auto& n : names)
            if (n != u"." && n != u"..") DeleteFileAtW(folder + u"\\Pimlo\\" + n);
    return folder;
}

// Removes a folder of ASCII names below the working folder with all it holds.
void RemoveTree(const std::u16string& path) {
    // Narrows each UTF-16 unit to one char, which is why the names have to be ASCII.
    std::string native(path.begin(), path.end());
#ifndef _WIN32
    std::replace(native.begin(), native.end(), '\\', '/');
#endif
    // With an error_code the removal reports failure there instead of throwing, and a path that
    // does not exist is no error.
    std::error_code ignored;
    std::filesystem::remove_all(native, ignored);
}

std::vector<std::u16string> PimloFiles(const std::u16string& folder) {
    std::vector<std::u16string> names, files;
    ListFolderW(folder + u"\\Pimlo", names);
    for (const auto& n : names)
        if (n != u"." && n != u"..") files.push_back(n);
    return files;
}

TEST(HandOverFiles, WritesTheRecordAndAFreshAccountFileNamedByTheHandle) {
    const std::u16string folder = ProgramFolder("written");
    ItemRecord hair;
    hair.id = 12;
    ActorOutfit outfit;
    // The slot holds a pointer to hair, a local that lasts through the whole test. The 3 is the
    // colour read back below as colour0.
    outfit.slots[0] = OutfitSlot{&hair, 3, true};
    outfit.colourIndex = 6;
    // The two escaped bytes are an e with acute accent in UTF-8, so a handle need not be ASCII.
    // The dot ends the second escape, as it is no hex digit.
    const std::string handle = "echo\xC3\xA9.user";
    const auto files = PlanHandOver(handle, folder, outfit, u"Alice \u4e2d", 777);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->outfitPath, folder + u"\\Pimlo\\" + Utf8ToWide(handle) + u".cfg");
    ASSERT_TRUE(WriteHandOverFiles(*files));

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytesW(files->outfitPath, bytes));
    EXPECT_EQ(bytes.size(), OUTFIT_RECORD_SIZE);
    OutfitRecord record;
    ASSERT_TRUE(ReadOutfitRecord(files->outfitPath, record));
    EXPECT_EQ(record.timeStamp, 777);
    EXPECT_EQ(record.item0, 12);
    EXPECT_EQ(record.colour0, 3);
    EXPECT_EQ(record.colourIndex, 6);
    std::string account;
    // Starts with an entry so that the empty map below shows that reading clears what was there,
    // and that a fresh account file holds no acknowledgements.
    AckMap acks{{"old", 1}};
    ASSERT_TRUE(ReadAckFile(files->accountPath, account, acks));
    // The account name is stored as UTF-8: U+4E2D becomes the three bytes E4 B8 AD.
    EXPECT_EQ(account, "Alice \xE4\xB8\xAD");
    EXPECT_TRUE(acks.empty());
}

// Planning only names the files; the Pimlo folder is made when they are written.
TEST(HandOverFiles, PlanningLeavesTheFolderAloneAndWritingMakesIt) {
    CreateFolderW(u"handover_cases");
    const std::u16string folder = u"handover_cases\\fresh";
    CreateFolderW(folder);
    // ProgramFolder would just empty an existing Pimlo folder, while this test needs it to be
    // absent.
    RemoveTree(folder + u"\\Pimlo");
    const auto files = PlanHandOver("user", folder, ActorOutfit(), u"a", 1);
    ASSERT_TRUE(files);
    std::vector<std::u16string> names;
    EXPECT_FALSE(ListFolderW(folder + u"\\Pimlo", names)) << "planned, yet the folder was made";
    ASSERT_TRUE(WriteHandOverFiles(*files));
    // One outfit record and one account file.
    EXPECT_EQ(PimloFiles(folder).size(), 2u);
}

TEST(HandOverFiles, AnUnsafeOrMissingHandleWritesNothing) {
    const std::u16string folder = ProgramFolder("unsafe");
    // Each handle fails as a plain file name for its own reason: empty, a path to a parent or
    // subfolder, a Windows device name with or without extension, a colon, a byte that is not
    // UTF-8, and a final dot, which Windows would drop.
    for (const char* handle :
         {"", "..\\evil", "../evil", "a/b", "CON", "nul.txt", "x:y", "bad\xFF", "trailing."}) {
        EXPECT_FALSE(PlanHandOver(handle, folder, ActorOutfit(), u"a", 1)) << "handle " << handle;
    }
    EXPECT_TRUE(PimloFiles(folder).empty());
    // The parent folder may hold just the folders that the tests here make. Which of them exist
    // depends on the tests that ran before, so each name is allowed but none is required.
    std::vector<std::u16string> outside;
    ListFolderW(u"handover_cases", outside);
    for (const auto& n : outside)
        EXPECT_TRUE(n == u"." || n == u".." || n == u"written" || n == u"unsafe" || n == u"long" || n == u"fresh");
}

TEST(HandOverFiles, ALongAccountNameIsCutSoThePlayerCanReadIt) {
    const std::u16string folder = ProgramFolder("long");
    const std::u16string name = std::u16string(198, u'a') + u"\u00e9\u00e9";  // 202 bytes in UTF-8
    const auto files = PlanHandOver("user", folder, ActorOutfit(), name, 1);
    ASSERT_TRUE(files);
    // Dropping one accented letter would leave 200 bytes, and the expected result drops both. The
    // cut falls between characters, so no half of a two-byte letter remains at the end.
    EXPECT_EQ(files->accountName, std::string(198, 'a'));
    ASSERT_TRUE(WriteHandOverFiles(*files));
    std::string account;
    AckMap acks;
    EXPECT_TRUE(ReadAckFile(files->accountPath, account, acks));
    EXPECT_EQ(account.size(), 198u);
    // An account name that is not well-formed UTF-16 refuses the hand-over.
    EXPECT_FALSE(PlanHandOver("user", folder, ActorOutfit(), std::u16string(1, char16_t(0xDC00)), 1));
}

}  // namespace

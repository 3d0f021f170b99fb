// The clean-up after an update in a real folder: installers deleted, new files moved into
// place, and nothing lost when a file to be replaced is in use.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/app/UpdateHandover.h"
#include "framework/platform/Win32.h"

namespace {

// Runs CleanUpAfterUpdate on real files in a folder under the user's temp directory. A test writes
// the files an update would leave, calls the clean-up and reads back what is there afterwards; a
// file that is gone reads as a marker text, so moves and deletions are checked the same way. The
// folder must exist before the first Write and be empty before it can be removed, which SetUp and
// TearDown see to. Its name is fixed, so two runs at the same time would share the files.
class UpdateCleanupTest : public testing::Test {
protected:
    void SetUp() override {
        char base[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, base);
        folder = std::string(base) + "update-cleanup-test";
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    void TearDown() override {
        // RemoveDirectoryA removes only an empty folder, so a name that a test writes or the
        // clean-up creates has to be in this list, or both file and folder stay behind for the
        // next run.
        const char* const names[] = {"1.exe", "5.exe", "9.exe", "10.exe", "Brimset.exe", "Update.exe", "Update.up",
                                     "News.dll", "News.up"};
        for (const char* name : names) DeleteFileA(Path(name).c_str());
        RemoveDirectoryA(folder.c_str());
    }
    std::string Path(const char* name) const { return folder + "\\" + name; }
    void Write(const char* name, const std::string& content) {
        std::FILE* file = std::fopen(Path(name).c_str(), "wb");
        // A failed ASSERT leaves Write only; the calling test is marked as failed but runs on.
        ASSERT_NE(file, nullptr) << name;
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    }
    std::string Read(const char* name) const {
        std::string content;
        if (std::FILE* file = std::fopen(Path(name).c_str(), "rb")) {
            // An int, because EOF must stay distinct from the byte 0xFF, which a char could not
            // ensure.
            int c;
            while ((c = std::fgetc(file)) != EOF) content.push_back(static_cast<char>(c));
            std::fclose(file);
        } else {
            // The marker tells a missing file from an empty one, which reads as "".
            content = "<missing>";
        }
        return content;
    }
    std::string folder;
};

TEST_F(UpdateCleanupTest, DeletesInstallersAndMovesTheNewFilesIn) {
    for (const char* name : {"1.exe", "5.exe", "9.exe", "10.exe", "Brimset.exe"}) Write(name, "installer");
    Write("Update.exe", "old updater");
    Write("Update.up", "new updater");
    Write("News.up", "new news library");  // no News.dll yet
    CleanUpAfterUpdate(folder);
    for (const char* name : {"1.exe", "5.exe", "9.exe", "Brimset.exe"}) EXPECT_EQ(Read(name), "<missing>") << name;
    EXPECT_EQ(Read("10.exe"), "installer") << "10.exe is not one of them";
    EXPECT_EQ(Read("Update.exe"), "new updater");
    EXPECT_EQ(Read("Update.up"), "<missing>");
    EXPECT_EQ(Read("News.dll"), "new news library");
    EXPECT_EQ(Read("News.up"), "<missing>");
}

TEST_F(UpdateCleanupTest, AFileInUseKeepsTheOldFileAndTheUp) {
    Write("Update.exe", "old updater");
    Write("Update.up", "new updater");
    // The handle shares reading only, so until it is closed nobody can open the file for writing,
    // delete it or move another over it.
    HANDLE inUse = CreateFileA(Path("Update.exe").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
    CleanUpAfterUpdate(folder);
    // Must come before the second clean-up, which could not replace the file while the handle is
    // open.
    CloseHandle(inUse);
    EXPECT_EQ(Read("Update.exe"), "old updater");
    EXPECT_EQ(Read("Update.up"), "new updater") << "kept for the next start";
    CleanUpAfterUpdate(folder);
    EXPECT_EQ(Read("Update.exe"), "new updater") << "the next start moves it";
}

}  // namespace

// Replacing a file that another program holds open: by rename when the holder lets the file
// be deleted, in place when it only shares writing, not at all when it shares nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/io/FileAccess.h"
#include "framework/platform/Win32.h"

namespace {

// Each case writes a file, opens it with one share mode, tries to replace it and then checks the
// result, the contents and the folder. W passes UTF-16 text to the Windows API, where wchar_t is
// also 16 bits wide; its pointer lives only as long as the string.
const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

size_t EntriesIn(const std::u16string& folder) {
    std::vector<std::u16string> names;
    ListFolderW(folder, names);
    size_t entries = 0;
    // Each comparison adds 0 or 1, so the folder's own "." and ".." entries are not counted.
    for (const auto& n : names) entries += n != u"." && n != u"..";
    return entries;
}

TEST(FileReplace, AFileHeldOpenByAReader) {
    const std::u16string folder = u"replace_cases";
    CreateFolderW(folder);
    const struct {
        const char* name;
        DWORD share;
        bool replaced;
    } cases[] = {
        {"reader sharing delete", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
        {"reader sharing read and write", FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {"reader sharing nothing", 0, false},
    };
    for (const auto& c : cases) {
        const std::u16string path = folder + u"\\held.cfg";
        // Starts each case without the file the previous one left.
        DeleteFileAtW(path);
        ASSERT_TRUE(ReplaceFileContents(path, std::vector<uint8_t>(44, 1))) << c.name;
        HANDLE reader = CreateFileW(W(path), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE) << c.name;
        // Shorter than the old 44 bytes on purpose: a write in place that failed to truncate would
        // leave 4 old bytes at the end.
        const std::vector<uint8_t> shorter(40, 2);
        EXPECT_EQ(ReplaceFileContents(path, shorter), c.replaced) << c.name;
        // The handle must be closed before reading back, because the reader that shares nothing
        // would block that too.
        CloseHandle(reader);
        std::vector<uint8_t> now;
        ASSERT_TRUE(ReadFileBytesW(path, now)) << c.name;
        EXPECT_EQ(now, c.replaced ? shorter : std::vector<uint8_t>(44, 1)) << c.name;
        EXPECT_EQ(EntriesIn(folder), 1u) << c.name << ": no temporary is left";
    }
}

}  // namespace

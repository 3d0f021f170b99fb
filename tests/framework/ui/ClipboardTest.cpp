// The clipboard's text as written by the toolkit and read back by another program would:
// wide text survives whole, and an empty text replaces what was there.
#include <gtest/gtest.h>

#include <string>

#include "framework/platform/Win32.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/ui/Clipboard.h"

namespace {

// The clipboard's text as any other program reads it.
std::wstring ClipboardAsAnotherProgramReadsIt() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"<not opened>";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

TEST(Clipboard, WrittenTextReadsBack) {
    const std::wstring snippet =
        L"<iframe src=\"http://127.0.0.1/MiniPimlo/default_%E4%B8%AD.aspx\"></iframe> \u4e2d";
    ASSERT_TRUE(WriteClipboardText(ToU16String(snippet)));
    EXPECT_EQ(ClipboardAsAnotherProgramReadsIt(), snippet);
    ASSERT_TRUE(WriteClipboardText(u""));
    EXPECT_EQ(ClipboardAsAnotherProgramReadsIt(), L"");
}

}  // namespace

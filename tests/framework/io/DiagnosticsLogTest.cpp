// The diagnostics log's line format and its file: appended, and untouched when unset.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/io/DiagnosticsLog.h"
#include "framework/io/FileAccess.h"

namespace {

// Checks the log first as plain strings from FormatLine, then as a file written through Dialog,
// Page and Write. The file test steers the log with an environment variable that SetLogVariable
// changes between calls, so it depends on each write following the current value. The variable and
// the program name are process-wide state, and the test clears both before it ends.
void SetLogVariable(const char* value) {
#ifdef _WIN32
    _putenv_s(DIAGNOSTICS_LOG_VARIABLE, value);
#else
    // An empty value has to unset the variable here, since setenv would keep it present but empty;
    // _putenv_s removes it when given an empty string.
    if (*value) {
        setenv(DIAGNOSTICS_LOG_VARIABLE, value, 1);
    } else {
        unsetenv(DIAGNOSTICS_LOG_VARIABLE);
    }
#endif
}

std::string ReadText(const char* path) {
    std::vector<uint8_t> bytes;
    // The marker tells a file that can't be read from an empty one, and shows up in the failure
    // message.
    if (!ReadFileBytes(path, bytes)) return "<missing>";
    return std::string(bytes.begin(), bytes.end());
}

TEST(DiagnosticsLog, LineFormat) {
    // The lines are formatted while the table is initialised; the loop only compares. Space, '='
    // and '%' are escaped so that a line can be split again: "a b=c%d" becomes "a%20b%3Dc%25d".
    struct Case {
        const char* name;
        std::string line;
        std::string expected;
    } cases[] = {
        {"dialog",
         DiagnosticsLog::FormatLine("Editor", "dialog", {{"text", 455}, {"title", 115}, {"mode", 0}}),
         "Editor dialog text=455 title=115 mode=0"},
        {"no fields", DiagnosticsLog::FormatLine("p", "start", {}), "p start"},
        {"negative and wide integers",
         DiagnosticsLog::FormatLine("p", "e", {{"a", -1}, {"b", 4294967295u}, {"c", size_t{7}}}),
         "p e a=-1 b=4294967295 c=7"},
        {"separators escaped", DiagnosticsLog::FormatLine("my prog", "e=v", {{"k ey", "a b=c%d"}}),
         "my%20prog e%3Dv k%20ey=a%20b%3Dc%25d"},
        {"control characters escaped", DiagnosticsLog::FormatLine("p", "e", {{"t", "a\nb\r\tc\x7f"}}),
         "p e t=a%0Ab%0D%09c%7F"},
        {"UTF-8 kept", DiagnosticsLog::FormatLine("p", "e", {{"t", "\xe4\xb8\xad\xe6\x96\x87"}}),
         "p e t=\xe4\xb8\xad\xe6\x96\x87"},
        {"empty value", DiagnosticsLog::FormatLine("p", "e", {{"t", ""}}), "p e t="},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line, c.expected) << c.name;
}

TEST(DiagnosticsLog, AppendsToTheNamedFileOnly) {
    const char* path = "diagnostics-log-test.log";
    // The log appends, so a file left by an earlier run would spoil the exact comparison.
    std::remove(path);
    SetLogVariable("");
    DiagnosticsLog::Dialog(1, 2, 3);
    EXPECT_EQ(ReadText(path), "<missing>") << "unset variable";

    SetLogVariable(path);
    DiagnosticsLog::SetProgram("Tester");
    DiagnosticsLog::Dialog(455, 115, 1);
    DiagnosticsLog::Page(3);
    // An empty program name is written as "-", which keeps the first column in place.
    DiagnosticsLog::SetProgram("");
    DiagnosticsLog::Write("mark", {{"n", 1}});
    EXPECT_EQ(ReadText(path), "Tester dialog text=455 title=115 mode=1\nTester page index=3\n- mark n=1\n");

    SetLogVariable("no-such-folder/diagnostics.log");
    DiagnosticsLog::Page(1);  // an unwritable file is ignored
    SetLogVariable("");
    std::remove(path);
}

}  // namespace

// The editor's command line: exactly one of the forms, or a normal start.
#include <gtest/gtest.h>

#include <string>

#include "editor/app/CommandLine.h"

namespace {

// Feeds a table of command-line texts to ParseEditorCommandLine and checks which of the three
// special forms, if any, each text is taken for. A row names one expected kind, and the loop
// compares all three flags with it, so a text taken for two forms at once fails. NORMAL has no
// flag of its own: it is expected as all three being false. Host and port are compared only for an
// endpoint row, and the id only for an edit row.
enum Kind { NORMAL, ENDPOINT, EDIT, AFTER_UPDATE };

// Rows are filled by position and the members after kind have defaults, so a NORMAL row can stop
// at its kind, while an EDIT row must pass "" and 0 for host and port to reach avatarId.
struct Case {
    const char* name;
    std::string text;
    Kind kind;
    std::string host = "";
    int32_t port = 0;
    int64_t avatarId = 0;
};

TEST(CommandLine, TakesOnlyTheExactForms) {
    // Many rows stand in pairs on both sides of a limit: 51 and 52 characters of host, port 65535
    // and 65536, id 9223372036854775807 and the number after it. The 20-digit row has the small
    // value 1 and is still refused, so the number of digits counts as well as the value. The id
    // 2147483648 does not fit a signed 32-bit integer and shows that the id keeps its full width.
    const Case cases[] = {
        {"empty", "", NORMAL},
        {"host and port", "service.example 5000", ENDPOINT, "service.example", 5000},
        {"address and port, blanks around", "  127.0.0.1\t1234  ", ENDPOINT, "127.0.0.1", 1234},
        {"host of 51 characters", std::string(51, 'h') + " 80", ENDPOINT, std::string(51, 'h'), 80},
        {"host of 52 characters", std::string(52, 'h') + " 80", NORMAL},
        {"first word of 300 characters", std::string(300, 'w') + " 80", NORMAL},
        {"host alone", "service.example", NORMAL},
        {"port 0", "host 0", NORMAL},
        {"port 65535", "host 65535", ENDPOINT, "host", 65535},
        {"port 65536", "host 65536", NORMAL},
        {"port with a sign", "host +80", NORMAL},
        {"port followed by more", "host 80 extra", NORMAL},
        {"port with letters", "host 80x", NORMAL},
        {"host with a quote", "ho\"st 80", NORMAL},
        {"host with a path separator", "a\\b 80", NORMAL},
        {"edit form", "\"avatar:edit:123\"", EDIT, "", 0, 123},
        {"edit form without the closing quote", "\"avatar:edit:42", EDIT, "", 0, 42},
        {"edit form in other letter cases", "\"Avatar:EDIT:7\"", EDIT, "", 0, 7},
        {"largest id", "\"avatar:edit:9223372036854775807\"", EDIT, "", 0, INT64_MAX},
        {"id beyond 64 bits", "\"avatar:edit:9223372036854775808\"", NORMAL},
        {"id of 20 digits", "\"avatar:edit:00000000000000000001\"", NORMAL},
        {"id with low half's top bit", "\"avatar:edit:2147483648\"", EDIT, "", 0, 2147483648LL},
        {"negative id", "\"avatar:edit:-5\"", NORMAL},
        {"no id", "\"avatar:edit:\"", NORMAL},
        // Only the id is read; what follows it is ignored, as a browser may add to the link.
        {"a slash after the id", "\"avatar:edit:12/\"", EDIT, "", 0, 12},
        {"a slash after the id, no closing quote", "\"avatar:edit:12/", EDIT, "", 0, 12},
        {"text after the quote", "\"avatar:edit:12\" x", EDIT, "", 0, 12},
        {"text after the number", "\"avatar:edit:12abc\"", EDIT, "", 0, 12},
        {"two quotes at the end", "\"avatar:edit:12\"\"", EDIT, "", 0, 12},
        {"largest id, then a slash", "\"avatar:edit:9223372036854775807/\"", EDIT, "", 0, INT64_MAX},
        {"id beyond 64 bits, then a slash", "\"avatar:edit:9223372036854775808/\"", NORMAL},
        {"20 digits, then a slash", "\"avatar:edit:12345678901234567890/\"", NORMAL},
        {"a slash instead of the id", "\"avatar:edit:/12\"", NORMAL},
        {"a blank before the id", "\"avatar:edit: 12\"", NORMAL},
        {"other avatar link", "\"avatar:open:12\"", NORMAL},
        {"edit form without the opening quote", "avatar:edit:12", NORMAL},
        {"after an update", "goon", AFTER_UPDATE},
        {"after an update, blanks around", " goon ", AFTER_UPDATE},
        {"goon in capitals", "GOON", NORMAL},
        {"goon and more", "goon now", NORMAL},
        {"over the length limit", "\"avatar:edit:1\"" + std::string(COMMAND_LINE_MAX, ' '), NORMAL},
    };
    for (const Case& c : cases) {
        const EditorCommandLine line = ParseEditorCommandLine(c.text);
        // The flags are compared for equality rather than only expected to be true, so a flag set
        // where it does not belong fails too.
        EXPECT_EQ(line.hasEndpoint, c.kind == ENDPOINT) << c.name;
        EXPECT_EQ(line.hasEditRequest, c.kind == EDIT) << c.name;
        EXPECT_EQ(line.afterUpdate, c.kind == AFTER_UPDATE) << c.name;
        if (c.kind == ENDPOINT) {
            EXPECT_EQ(line.host, c.host) << c.name;
            EXPECT_EQ(line.port, c.port) << c.name;
        }
        if (c.kind == EDIT) {
            EXPECT_EQ(line.avatarId, c.avatarId) << c.name;
        }
    }
}

}  // namespace

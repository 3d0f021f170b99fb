// The forms of the editor's command line, each read over the whole text.
#include "editor/app/CommandLine.h"

#include "framework/strings/AsciiCase.h"

namespace {

// Trims the text, then tries the host form, the edit form and the bare word in that order; the
// first that fits sets its flag and values. Each form reader checks the entire text and writes its
// outputs only after the last check has passed, so a text it refuses leaves the result's defaults
// untouched for the next one.
constexpr std::string_view EDIT_PREFIX = "avatar:edit:";
constexpr std::string_view AFTER_UPDATE = "goon";
// Nineteen digits stay below 10^19, which fits in uint64_t, so the sum in ReadDecimal cannot wrap
// before it is compared with the limit.
constexpr size_t ID_DIGITS_MAX = 19;
constexpr int32_t PORT_MAX = 65535;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '.' || c == '-' || c == '_';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal number of 1 to maxDigits digits, the whole text, at most `limit`.
bool ReadDecimal(std::string_view digits, size_t maxDigits, uint64_t limit, uint64_t& value) {
    if (digits.empty() || digits.size() > maxDigits) return false;
    value = 0;
    for (char c : digits) {
        if (!IsDigit(c)) return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value <= limit;
}

// The id is the run of digits right after the prefix; whatever follows it (the closing quote,
// a slash a browser added, more words) is not looked at.
bool ReadEditForm(std::string_view text, int64_t& id) {
    if (text.empty() || text.front() != '"') return false;
    text.remove_prefix(1);
    if (!StartsWithIgnoringAsciiCase(text, EDIT_PREFIX)) return false;
    text.remove_prefix(EDIT_PREFIX.size());
    size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits])) ++digits;
    uint64_t value = 0;
    if (!ReadDecimal(text.substr(0, digits), ID_DIGITS_MAX, static_cast<uint64_t>(INT64_MAX), value)) return false;
    id = static_cast<int64_t>(value);
    return true;
}

bool ReadHostForm(std::string_view text, std::string& host, int32_t& port) {
    size_t end = 0;
    while (end < text.size() && IsHostChar(text[end])) ++end;
    // The word "goon" consists of host characters with nothing after them, so it fails here and
    // reaches the last form; an opening quote gives end == 0.
    if (end == 0 || end > COMMAND_LINE_HOST_MAX || end == text.size() || !IsBlank(text[end])) return false;
    std::string_view rest = Trimmed(text.substr(end));
    uint64_t value = 0;
    // Leading zeros count as digits: "00080" is port 80, "000080" is refused for its length and
    // "70000" for its value.
    if (!ReadDecimal(rest, 5, PORT_MAX, value) || value == 0) return false;
    host.assign(text.substr(0, end));
    port = static_cast<int32_t>(value);
    return true;
}

}  // namespace

EditorCommandLine ParseEditorCommandLine(std::string_view text) {
    EditorCommandLine result;
    if (text.size() > COMMAND_LINE_MAX) return result;
    text = Trimmed(text);
    if (ReadHostForm(text, result.host, result.port)) {
        result.hasEndpoint = true;
    } else if (ReadEditForm(text, result.avatarId)) {
        result.hasEditRequest = true;
    } else if (text == AFTER_UPDATE) {
        result.afterUpdate = true;
    }
    return result;
}

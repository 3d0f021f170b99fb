// Splitting an address into scheme, host, port and path.
#include "player/net/Url.h"

#include <cstring>

namespace {

// Splits an address by scanning a capital-letter copy for scheme and host, while the path is cut
// from the original so that its letter case survives. The buffer form calls the string form and
// copies the parts out, cutting what does not fit.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsHostChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

// Leading decimal digits; 0 when there are none or they do not fit 32 bits.
int32_t LeadingDigits(std::string_view text) {
    // 64 bits leave room for one digit beyond INT32_MAX before the test below stops the loop.
    // "80x" gives 80, "99999999999" gives 0.
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) return 0;
    }
    return static_cast<int32_t>(value);
}

void CopyCut(const std::string& text, char* out, size_t size) {
    if (out == nullptr || size == 0) return;
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace

ParsedUrl ParseUrl(std::string_view url) {
    ParsedUrl parsed;
    std::string upper(url);
    for (char& c : upper) c = Upper(c);

    size_t at = 0;
    const size_t colon = upper.find(':');
    if (colon != std::string::npos) {
        parsed.scheme = upper.substr(0, colon);
        at = colon + 1;
    } else {
        parsed.scheme = "HTTP";
    }
    if (upper.compare(at, 2, "//") == 0) at += 2;
    size_t end = at;
    while (end < upper.size() && IsHostChar(upper[end])) ++end;
    parsed.host = upper.substr(at, end - at);
    parsed.path = std::string(url.substr(end));
    const size_t portColon = parsed.host.find(':');
    if (portColon != std::string::npos) {
        parsed.portText = parsed.host.substr(portColon + 1);
        parsed.port = LeadingDigits(parsed.portText);
        parsed.host.resize(portColon);
    }
    return parsed;
}

void ParseUrl(const char* url, char* scheme, size_t schemeSize, char* host, size_t hostSize, char* path,
              size_t pathSize, int32_t& port) {
    // A null url reads as an empty address: scheme "HTTP", empty host and path, port 80.
    const ParsedUrl parsed = ParseUrl(url ? std::string_view(url) : std::string_view());
    CopyCut(parsed.scheme, scheme, schemeSize);
    CopyCut(parsed.host, host, hostSize);
    CopyCut(parsed.path, path, pathSize);
    port = parsed.port;
}

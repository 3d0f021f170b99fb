// The bytes of the player's HTTP requests.
#include "player/net/HttpRequestBytes.h"

namespace {

// Builds complete requests as strings and holds the text checks and form encoding their callers
// need. The builders copy host and path in unchanged, so IsSendableHost and IsSendablePath have to
// be asked beforehand, as PrepareHttpExchange does. Form values go through FormEncode before they
// become part of a body.
const char* const CRLF = "\r\n";
const char* const USER_AGENT =
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0; .NET CLR 1.1.4322; .NET CLR 2.0.50727)";

std::string RequestLine(const char* method, std::string_view path) {
    return std::string(method) + ' ' + RequestTarget(path) + " HTTP/1.1";
}

// A blank would split the request line, and a CR or LF would end a line early. The unsigned
// conversion matters: bytes from 0x80 up pass, while as negative chars they would fail the first
// test.
bool IsPlainText(std::string_view text) {
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

}  // namespace

std::string BuildPostRequest(std::string_view host, std::string_view path, std::string_view body) {
    std::string request;
    const std::string lines[] = {
        RequestLine("POST", path),
        "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash,*/*",
        "Accept-Language: zh-cn",
        "Content-Type: application/x-www-form-urlencoded",
        "Accept-Encoding: identity",
        USER_AGENT,
        "Host: " + std::string(host),
        "Content-Length: " + std::to_string(body.size()),
        "Connection: Keep-Alive",
        "Cache-Control: no-cache",
        "",
    };
    // The empty last entry becomes the blank line that ends the header block, so it must stay
    // last.
    for (const std::string& line : lines) request += line + CRLF;
    request += body;
    request += CRLF;
    return request;
}

std::string BuildGetRequest(std::string_view host, std::string_view path) {
    std::string request;
    const std::string lines[] = {
        RequestLine("GET", path),
        "Accept: */*",
        "Accept-Encoding: identity",
        USER_AGENT,
        "Host: " + std::string(host),
        "Connection: close",
        "",
    };
    for (const std::string& line : lines) request += line + CRLF;
    return request;
}

std::string RequestTarget(std::string_view path) {
    path = path.substr(0, path.find('#'));
    if (path.empty() || path[0] != '/') return "/" + std::string(path);
    return std::string(path);
}

bool IsSendableHost(std::string_view host) {
    return !host.empty() && IsPlainText(host);
}

bool IsSendablePath(std::string_view path) {
    return IsPlainText(path);
}

std::string FormEncode(std::string_view value) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (char c : value) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Tested on the unsigned value so that the shifts below index HEX within 0 to 15: byte
        // 0xE9 picks entries 14 and 9 and becomes "%E9".
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
            u == '.' || u == '_' || u == '*') {
            out += c;
        } else if (u == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HEX[u >> 4];
            out += HEX[u & 15];
        }
    }
    return out;
}

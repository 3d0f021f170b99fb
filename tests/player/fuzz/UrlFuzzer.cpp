// Any text as an address: the buffer form agrees with the string form cut to the buffers, and
// the host holds only host characters. An address the HTTP client serves names its host and
// port right before its path, gives a request target in origin form without the fragment
// (the same with the fragment cut off), and builds a request whose request line and header
// block stay intact.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "player/net/HttpAddress.h"
#include "player/net/HttpRequestBytes.h"
#include "player/net/Url.h"

namespace {

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

void CheckServed(const std::string& url, const ParsedUrl& parsed) {
    if (parsed.host.empty() || parsed.port < 1 || parsed.port > 65535) abort();
    // The text before the path ends with the host and port, after the scheme's ':' or "//".
    const std::string before = Upper(url.substr(0, url.size() - parsed.path.size()));
    const std::string authority = parsed.host + (parsed.portText.empty() ? "" : ":" + parsed.portText);
    if (before.size() < authority.size() ||
        before.compare(before.size() - authority.size(), authority.size(), authority))
        abort();
    const size_t start = before.size() - authority.size();
    if (start > 0 && before[start - 1] != ':' && before[start - 1] != '/') abort();

    const std::string target = RequestTarget(parsed.path);
    if (target.empty() || target[0] != '/' || target.find('#') != std::string::npos) abort();
    const std::string request = BuildPostRequest(parsed.host, parsed.path, "cid=1");
    if (request.compare(0, request.find("\r\n"), "POST " + target + " HTTP/1.1") != 0) abort();
    if (request.find("\r\n\r\n") != request.size() - 11) abort();  // then "cid=1\r\n"

    const size_t fragment = url.find('#');
    if (fragment != std::string::npos) {
        ParsedUrl cut;
        std::string why;
        if (!PrepareHttpExchange(url.substr(0, fragment), cut, why)) abort();
        if (cut.host != parsed.host || cut.port != parsed.port || RequestTarget(cut.path) != target) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    const ParsedUrl parsed = ParseUrl(url);
    for (char c : parsed.host) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) abort();
    }
    if (parsed.path.size() > url.size()) abort();

    const std::string terminated = url.substr(0, url.find('\0'));
    char scheme[URL_SCHEME_FIELD];
    char host[URL_HOST_FIELD];
    char path[URL_PATH_FIELD];
    int32_t port = -1;
    ParseUrl(terminated.c_str(), scheme, sizeof scheme, host, sizeof host, path, sizeof path, port);
    const ParsedUrl same = ParseUrl(terminated);
    if (same.host.substr(0, URL_HOST_FIELD - 1) != host || same.path.substr(0, URL_PATH_FIELD - 1) != path ||
        same.scheme.substr(0, URL_SCHEME_FIELD - 1) != scheme || same.port != port)
        abort();

    ParsedUrl served;
    std::string why;
    if (PrepareHttpExchange(url, served, why)) {
        CheckServed(url, served);
    } else if (why.empty()) {
        abort();
    }
    return 0;
}

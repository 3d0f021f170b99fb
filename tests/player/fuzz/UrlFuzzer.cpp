// Any text as an address: the buffer form agrees with the string form cut to the buffers, the
// host holds only host characters, and a request built from parts that pass the sendable
// checks keeps its request line and header block intact.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "player/net/HttpRequestBytes.h"
#include "player/net/Url.h"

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

    if (IsSendableHost(parsed.host) && IsSendablePath(parsed.path)) {
        const std::string request = BuildPostRequest(parsed.host, parsed.path, "cid=1");
        const size_t lineEnd = request.find("\r\n");
        if (request.substr(0, lineEnd).find_first_of("\r\n") != std::string::npos) abort();
        if (request.find("\r\n\r\n") != request.size() - 11) abort();  // then "cid=1\r\n"
    }
    return 0;
}

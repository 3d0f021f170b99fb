// Which addresses the player's HTTP client serves.
#include "player/net/HttpAddress.h"

#include "player/net/HttpRequestBytes.h"

namespace {

// What follows the host run: nothing, or a path, query or fragment.
bool EndsTheHost(const std::string& rest) {
    return rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#';
}

bool IsDigits(const std::string& text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

bool PrepareHttpExchange(const std::string& url, ParsedUrl& parsed, std::string& why) {
    parsed = ParseUrl(url);
    if (parsed.scheme != "HTTP") {
        why = "only plain HTTP addresses are served: " + url;
    } else if (!EndsTheHost(parsed.path)) {
        why = "the address's host is not followed by a path, query or fragment: " + url;
    } else if (parsed.host.size() >= URL_HOST_FIELD || parsed.path.size() >= URL_PATH_FIELD) {
        why = "the address is too long for a request: " + url;
    } else if (!IsSendableHost(parsed.host) || !IsSendablePath(RequestTarget(parsed.path))) {
        why = "the address cannot be sent as it stands: " + url;
    } else if (!IsDigits(parsed.portText) || parsed.port <= 0 || parsed.port > 65535) {
        why = "the address has no valid port: " + url;
    } else {
        return true;
    }
    return false;
}

// Which addresses the player's HTTP client serves: plain HTTP, a host (with an optional port)
// that ends where the path, query or fragment begins, and parts that fit the request.
#pragma once

#include <string>

#include "player/net/Url.h"

// Reads the address into the exchange's host, port and path (ParseUrl); false with the reason
// when it is not a plain HTTP address; when anything but '/', '?', '#' or the end follows its
// host and port (user information, or characters such as '_' or '%' that a host name may hold
// but the reading of the host does not take); when the port is not 1 to 65535 in digits alone;
// or when the host or the request target cannot be sent as they stand or do not fit the
// request's fields.
bool PrepareHttpExchange(const std::string& url, ParsedUrl& parsed, std::string& why);

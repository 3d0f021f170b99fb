// The bytes of the player's HTTP/1.1 requests: the POST of the reports and the outfit lookup,
// and the GET that fetches the advertiser feed.
#pragma once

#include <string>
#include <string_view>

// The POST request, line by line as the data server and the web site expect it. The body is
// followed by a further CR LF that Content-Length does not count. The reply is asked for
// without compression, since the client reads bodies as they come. The request line carries
// the path's RequestTarget.
std::string BuildPostRequest(std::string_view host, std::string_view path, std::string_view body);
// A GET without a body that asks the server to close the connection after its reply.
std::string BuildGetRequest(std::string_view host, std::string_view path);

// The request target of an address's path and query (ParsedUrl::path) in origin form: without
// its fragment, "/" for an empty path and a '/' before a bare query.
std::string RequestTarget(std::string_view path);

// Whether a host and path can go into a request line and Host line as they are: not empty
// (the path may be), no blank, control character or DEL.
bool IsSendableHost(std::string_view host);
bool IsSendablePath(std::string_view path);

// A form value in application/x-www-form-urlencoded form: letters, digits and "-._*" stay,
// a blank becomes '+', every other byte becomes %XX.
std::string FormEncode(std::string_view value);

// Splitting an address into scheme, host, port and path, the way the player's HTTP client
// reads its endpoint settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int32_t HTTP_DEFAULT_PORT = 80;
// Sizes of the request's fixed text fields, their terminating zero included.
constexpr size_t URL_SCHEME_FIELD = 20;
constexpr size_t URL_HOST_FIELD = 256;
constexpr size_t URL_PATH_FIELD = 1024;

struct ParsedUrl {
    std::string scheme;  // capital letters; "HTTP" when the address names none
    std::string host;    // capital letters, without the port
    std::string path;    // path and query, in the letter case of the address
    int32_t port = HTTP_DEFAULT_PORT;
    std::string portText;  // the host run's text after its first ':', in capitals; empty without one
};

// The address is read in capital letters: the scheme is the text before its first ':' (else
// "HTTP"), a "//" after it is skipped, and the host is the run of letters, digits, '-', '.'
// and ':' that follows, ending at its first ':' with the port's decimal digits after it. The
// path is the rest of the address as given. A port too large for 32 bits reads as 0.
ParsedUrl ParseUrl(std::string_view url);

// The same into fixed zero-terminated buffers, each text cut to its buffer's size minus one.
void ParseUrl(const char* url, char* scheme, size_t schemeSize, char* host, size_t hostSize, char* path,
              size_t pathSize, int32_t& port);

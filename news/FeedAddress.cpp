// The feed address check: no control characters, and the whole address must match the
// expression, Perl syntax.
#include "news/FeedAddress.h"

#include <cstring>
#include <exception>

#include <boost/regex.hpp>

bool IsFeedAddress(const char* address) {
    if (address == nullptr) return false;
    const size_t length = strnlen(address, MAX_FEED_ADDRESS + 1);
    if (length > MAX_FEED_ADDRESS) return false;
    // The expression takes anything after the host; WinINet must not be handed line breaks or
    // other control characters that would end the request line or start a header.
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (c < 0x20 || c == 0x7F) return false;
    }
    try {
        static const boost::regex pattern("http://(\\w+\\.)+\\w+(:\\d*){0,1}(/\\w*)*(\\.\\w*){0,1}(.*?)",
                                          boost::regex::perl);
        return boost::regex_match(address, address + length, pattern);
    } catch (const std::exception&) {
        // The matcher's complexity limit (boost::regex_error) or memory: not an address.
        return false;
    }
}

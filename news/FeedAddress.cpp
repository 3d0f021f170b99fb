// The feed address check: the whole address must match the expression, Perl syntax.
#include "news/FeedAddress.h"

#include <cstring>
#include <exception>

#include <boost/regex.hpp>

bool IsFeedAddress(const char* address) {
    if (address == nullptr) return false;
    const size_t length = strnlen(address, MAX_FEED_ADDRESS + 1);
    if (length > MAX_FEED_ADDRESS) return false;
    try {
        static const boost::regex pattern("http://(\\w+\\.)+\\w+(:\\d*){0,1}(/\\w*)*(\\.\\w*){0,1}(.*?)",
                                          boost::regex::perl);
        return boost::regex_match(address, address + length, pattern);
    } catch (const std::exception&) {
        // The matcher's complexity limit (boost::regex_error) or memory: not an address.
        return false;
    }
}

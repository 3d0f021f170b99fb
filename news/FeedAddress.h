// Which feed addresses the News library accepts: the plain web scheme, a host of at least two
// dot-separated runs of word characters, an optional port, then any path and query without
// control characters (CR, LF, tab, DEL and the rest).
#pragma once

#include <cstddef>

// Longer addresses are refused without being matched.
constexpr size_t MAX_FEED_ADDRESS = 2048;

// False for a null or over-long address, one with a control character, and when the matcher
// gives up on the address.
bool IsFeedAddress(const char* address);

// One HTTP GET of a feed for the News library: the body of a 200 reply, bounded in size and time.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t MAX_FEED_BYTES = 4 * 1024 * 1024;

// False with a reason when the address cannot be fetched, the reply is not 200 or the body
// exceeds maxBytes.
bool DownloadFeed(const std::string& address, size_t maxBytes, std::string* body, std::string* error);

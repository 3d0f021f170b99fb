// Fetching and parsing the news feed into the item list.
#pragma once

#include <string>

#include "news/NewsItems.h"

// Fetches the feed at address and adds its items in document order, until the first item that
// lacks one of its four children. False (items read so far kept) when the feed cannot be
// fetched or parsed or an item is malformed; the reason goes to *error.
bool ReadFeed(const std::string& address, NewsItems* items, std::string* error);

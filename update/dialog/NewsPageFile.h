// news.html in the program folder, built from the feed through the News library.
#pragma once

#include <string>

// Passes newsAddress to the library, fetches the feed, and when that succeeds writes the page
// (created or truncated). False when the feed could not be fetched or the file not written;
// a page of an earlier run then stays in place.
bool BuildNewsPageFile(const std::string& newsAddress, const std::wstring& programFolder);

std::wstring NewsPagePath(const std::wstring& programFolder);

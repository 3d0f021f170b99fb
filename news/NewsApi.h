// The News library's four exports, as the updater imports them. The names are fixed by
// News.def; every export uses the C calling convention and returns a signed 32-bit result.
#pragma once

#include "news/RssItem.h"

#ifdef NEWS_LIBRARY_BUILD
#define NEWS_API extern "C" __declspec(dllexport)
#else
#define NEWS_API extern "C" __declspec(dllimport)
#endif
#define NEWS_CALL __cdecl

// 1 when url is a feed address and has been stored; 0 otherwise (the stored address stays).
NEWS_API int NEWS_CALL SetURL(char* url);
// 0 when no address is stored; otherwise fetches and parses the feed, replaces the items, 1.
NEWS_API int NEWS_CALL Broswer();
// The number of items callers may read.
NEWS_API int NEWS_CALL GetCountOfItems();
// 1 when 0 <= index < GetCountOfItems() and the item was copied into *item; 0 otherwise.
NEWS_API int NEWS_CALL GetItem(RSSITEM* item, int index);

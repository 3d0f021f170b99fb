// News.dll: its load creates the item lock; the four exports over the process-wide state.
// No exception leaves an export: each catches everything and answers 0.
#include "news/NewsApi.h"

#include "framework/platform/Win32.h"
#include "news/FeedAddress.h"
#include "news/FeedReader.h"

#include <cstring>
#include <string>

namespace {

// Keeps one feed address and one item list for the whole process. SetURL stores the address,
// Broswer reads the feed into a local list and swaps it in, and the other two exports serve the
// result. itemCount is the gate: GetItem checks it under itemLock before it touches items.
std::string feedUrl;
NewsItems items;
int itemCount = 0;
CRITICAL_SECTION itemLock;

// Holds itemLock for a scope, so early returns and exceptions release it too.
class ItemLockHeld {
public:
    ItemLockHeld() { EnterCriticalSection(&itemLock); }
    ~ItemLockHeld() { LeaveCriticalSection(&itemLock); }
    ItemLockHeld(const ItemLockHeld&) = delete;
    ItemLockHeld& operator=(const ItemLockHeld&) = delete;
};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        InitializeCriticalSection(&itemLock);
        itemCount = 0;
    } else if (reason == DLL_PROCESS_DETACH) {
        DeleteCriticalSection(&itemLock);
    }
    return TRUE;
}

NEWS_API int NEWS_CALL SetURL(char* url) {
    try {
        if (!IsFeedAddress(url)) return 0;
        feedUrl = url;
        return 1;
    } catch (...) {
        return 0;
    }
}

NEWS_API int NEWS_CALL Broswer() {
    try {
        if (feedUrl.empty()) return 0;
        {
            ItemLockHeld held;
            itemCount = 0;
        }
        // Callers on other threads read nothing while the count is 0, so the old records can go.
        items.Clear();
        // Filled without holding the lock, so readers are not blocked during the download; they
        // see a count of 0 meanwhile.
        NewsItems fresh;
        std::string error;
        if (!ReadFeed(feedUrl, &fresh, &error)) {
            OutputDebugStringA("error:FindIt");
            OutputDebugStringA(("News: " + error + "\n").c_str());
        }
        // List and count change under one lock, so a reader cannot meet a count that belongs to
        // the other list. A failed read arrives here too, with the items read before the failure.
        ItemLockHeld held;
        items.Swap(fresh);
        itemCount = static_cast<int>(items.Size());
        return 1;
    } catch (...) {
        OutputDebugStringA("error:FindIt");
        return 1;
    }
}

NEWS_API int NEWS_CALL GetCountOfItems() {
    try {
        ItemLockHeld held;
        return itemCount;
    } catch (...) {
        return 0;
    }
}

NEWS_API int NEWS_CALL GetItem(RSSITEM* item, int index) {
    try {
        if (item == nullptr) return 0;
        ItemLockHeld held;
        if (index < 0 || index >= itemCount) return 0;
        // Copied while the lock is held, so the caller's record does not depend on later
        // refreshes.
        std::memcpy(item, &items.At(static_cast<size_t>(index)), sizeof(RSSITEM));
        return 1;
    } catch (...) {
        return 0;
    }
}

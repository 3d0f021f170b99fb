// The news page through the News library's four exports.
#include "update/dialog/NewsPageFile.h"

#include "framework/platform/Win32.h"
#include "framework/strings/AnsiConversion.h"
#include "news/NewsApi.h"
#include "update/dialog/UpdateDiagnostics.h"
#include "update/page/NewsPage.h"

#include <cstring>
#include <memory>
#include <vector>

// Turns the feed into a page on disk. The address must be set before the fetch, and the fetch must
// succeed before the items are counted and read; the items then become the page's bytes, which
// replace the file at NewsPagePath.
std::wstring NewsPagePath(const std::wstring& programFolder) {
    return programFolder + L"\\news.html";
}

bool BuildNewsPageFile(const std::string& newsAddress, const std::wstring& programFolder) {
    // SetURL gets a writable copy that ends in NUL.
    std::vector<char> address(newsAddress.begin(), newsAddress.end());
    address.push_back('\0');
    SetURL(address.data());
    if (!Broswer()) return false;

    std::vector<NewsPageItem> items;
    auto record = std::make_unique<RSSITEM>();
    const int count = GetCountOfItems();
    for (int i = 0; i < count; ++i) {
        // An item that cannot be read is left out and the rest still make the page.
        if (!GetItem(record.get(), i)) continue;
        // strnlen stops at the field's size, so a link that fills it without a NUL is not read
        // past its end.
        const std::wstring link =
            AnsiToWide(std::string(record->link, strnlen(record->link, RSS_LINK_BYTES)).c_str());
        items.push_back(NewsPageItemFromRecord(*record, ToU16String(link)));
    }
    const std::string bytes = NewsPageBytes(BuildNewsPage(items));

    const std::wstring path = NewsPagePath(programFolder);
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A short write counts as failure too.
    const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size();
    CloseHandle(file);
    DiagnosticsLog::Write("newspage", {{"items", items.size()}});
    return whole;
}

// News.dll through its four exports, loaded fresh for each test, against the sample feed host:
// the export table, the argument checks, and each feed variant as the updater would read it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "framework/platform/Win32.h"

#include <urlmon.h>

#include <algorithm>
#include <vector>
#include "news/RssItem.h"
#include "news/RssItemBuilder.h"
#include "tests/support/NewsHost.h"

namespace {

using SetUrlFunction = int(__cdecl*)(char*);
using BroswerFunction = int(__cdecl*)();
using CountFunction = int(__cdecl*)();
using GetItemFunction = int(__cdecl*)(RSSITEM*, int);

// A name the module does not export gives a null pointer, which Loaded later reports. The function
// type is not checked against the library, so the aliases above must match its signatures and
// calling convention.
template <class Function>
Function Export(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The library loaded for one test, so that its state starts as after a fresh load.
class NewsLibrary {
public:
    // On failure this returns with the function pointers still null instead of failing the test;
    // each test must ask Loaded before it calls an export.
    NewsLibrary() {
        const char* stage = std::getenv("STAGE_DIR");
        path_ = NewsHost::WindowsPath(stage ? stage : "") + "\\News.dll";
        module_ = LoadLibraryA(path_.c_str());
        if (!module_) return;
        setUrl = Export<SetUrlFunction>(module_, "SetURL");
        broswer = Export<BroswerFunction>(module_, "Broswer");
        count = Export<CountFunction>(module_, "GetCountOfItems");
        getItem = Export<GetItemFunction>(module_, "GetItem");
    }
    // Unloading is what gives the next test a fresh state. Two of these objects alive at once
    // would share one module and its state, because Windows only counts the second load.
    ~NewsLibrary() {
        if (module_) FreeLibrary(module_);
    }
    bool Loaded() const { return module_ && setUrl && broswer && count && getItem; }
    HMODULE Module() const { return module_; }
    const std::string& Path() const { return path_; }

    // The export takes a writable char*, so it is handed a copy. That copy is gone when this
    // returns, yet Broswer uses the address later, so the library has to keep its own.
    int SetUrl(const std::string& url) {
        std::string copy = url;
        return setUrl(&copy[0]);
    }
    // Asks for the count once and treats a negative one as zero, then expects each index below it
    // to be readable.
    std::vector<RSSITEM> Items() {
        std::vector<RSSITEM> items(static_cast<size_t>(std::max(0, count())));
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(getItem(&items[i], static_cast<int>(i)), 1) << i;
        return items;
    }

    SetUrlFunction setUrl = nullptr;
    BroswerFunction broswer = nullptr;
    CountFunction count = nullptr;
    GetItemFunction getItem = nullptr;

private:
    std::string path_;
    HMODULE module_ = nullptr;
};

// The capacity is passed in because the array's size is lost once it becomes a pointer.
std::u16string Text(const char16_t* field, size_t capacity) {
    return std::u16string(field, FieldLength(field, capacity));
}
std::u16string Title(const RSSITEM& item) {
    return Text(item.title, RSS_TITLE_UNITS);
}
std::u16string Date(const RSSITEM& item) {
    return Text(item.date, RSS_DATE_UNITS);
}
std::u16string Content(const RSSITEM& item) {
    return Text(item.content, RSS_CONTENT_UNITS);
}

// The names in the export directory of a loaded module.
std::vector<std::string> ExportNames(HMODULE module) {
    // A module handle is the address where its image is mapped, so the relative addresses in the
    // headers can be added to it directly.
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::vector<std::string> names;
    // An empty directory means the module has no exports; its address must not be followed.
    if (directory.Size == 0) return names;
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    auto* nameAddresses = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    // Walks the name table, so a function exported by ordinal alone would not be listed.
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.push_back(reinterpret_cast<const char*>(base + nameAddresses[i]));
    return names;
}

// GoogleTest builds a new fixture for each test, so each one gets a newly loaded library and its
// own feed host.
class NewsLibraryTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use both members
    // without asking again.
    void SetUp() override {
        ASSERT_TRUE(library_.Loaded()) << "cannot load " << library_.Path();
        ASSERT_TRUE(host_.Start("")) << host_.Error();
    }
    // Reads the feed variant in English; the number of items served.
    int Read(const std::string& variant) {
        // The address must be stored before Broswer reads it. Broswer is expected to give 1 even
        // for the malformed feed and the 404 page, so only the count tells whether items arrived.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(library_.SetUrl(host_.Address("/news/" + variant + "?v=1.0&ln=en")), 1) << variant;
        EXPECT_EQ(library_.broswer(), 1) << variant;
        return library_.count();
    }
    NewsLibrary library_;
    NewsHost host_;
};

TEST(NewsExports, ExactlyTheFourNamesUndecorated) {
    NewsLibrary library;
    ASSERT_TRUE(library.Loaded()) << "cannot load " << library.Path();
    std::vector<std::string> names = ExportNames(library.Module());
    // Sorted so that the comparison does not depend on the order of the export table.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Broswer", "GetCountOfItems", "GetItem", "SetURL"}));
}

TEST(NewsExports, ArgumentsOutsideTheirRangeGiveZero) {
    NewsLibrary library;
    ASSERT_TRUE(library.Loaded());
    // The order of calls matters: this has to come before any address is accepted, and the same
    // call further down shows that the refused ones left nothing behind.
    EXPECT_EQ(library.broswer(), 0) << "no address stored yet";
    EXPECT_EQ(library.count(), 0);
    EXPECT_EQ(library.setUrl(nullptr), 0);
    EXPECT_EQ(library.SetUrl("https://127.0.0.1/news"), 0);
    EXPECT_EQ(library.SetUrl("http://localhost/news"), 0);
    EXPECT_EQ(library.SetUrl("http://127.0.0.1/" + std::string(5000, 'a')), 0) << "over-long";
    EXPECT_EQ(library.broswer(), 0) << "refused addresses are not stored";
    // Storing an address loads nothing, so the list is still empty and index 0 below is already
    // out of range.
    EXPECT_EQ(library.SetUrl("http://news.example"), 1);
    RSSITEM item;
    // A known pattern, so that a refused GetItem which wrote to the record all the same would be
    // noticed.
    std::memset(&item, 0x5A, sizeof item);
    EXPECT_EQ(library.getItem(nullptr, 0), 0);
    EXPECT_EQ(library.getItem(&item, -1), 0);
    EXPECT_EQ(library.getItem(&item, 0), 0);
    EXPECT_EQ(static_cast<unsigned char>(item.link[0]), 0x5A) << "untouched";
}

TEST_F(NewsLibraryTest, RegularFeedNewestFirstWithAllFourFields) {
    ASSERT_EQ(Read("rss"), 3);
    const std::vector<RSSITEM> items = library_.Items();
    EXPECT_EQ(Title(items[0]), u"New summer outfits");
    EXPECT_EQ(std::string(items[0].link), "http://127.0.0.1/news/1.html");
    EXPECT_EQ(Date(items[0]), u"2007-06-03T09:00:00+08:00");
    EXPECT_EQ(Content(items[0]).substr(0, 3), u"<p>");
    RSSITEM past;
    // Three items have the indexes 0 to 2, so 3 is the first one refused.
    EXPECT_EQ(library_.getItem(&past, 3), 0) << "index equal to the count";
}

// All variants go through one loaded library, so the counts also show that each read replaces the
// items of the one before: "empty" gives 0 right after a feed that gave 2.
TEST_F(NewsLibraryTest, Variants) {
    EXPECT_EQ(Read("unordered"), 3);
    std::vector<RSSITEM> items = library_.Items();
    EXPECT_EQ(Date(items[0]), u"2007-06-02") << "the second day first";
    EXPECT_EQ(Date(items[1]), u"2007-06-01");

    EXPECT_EQ(Read("long"), 4);
    items = library_.Items();
    // Each text fills its field up to the last place, which is kept for the terminator.
    EXPECT_EQ(Title(items[0]).size(), 299u);
    EXPECT_EQ(strnlen(items[0].link, RSS_LINK_BYTES), 511u);
    EXPECT_EQ(Content(items[0]).size(), 3071u);
    EXPECT_EQ(Date(items[0]).size(), 127u);

    EXPECT_EQ(Read("astral"), 4);
    items = library_.Items();
    // The title has room for 299 units, but the pair would need the 299th and 300th. The date is
    // cut the same way, at 126 instead of 127.
    EXPECT_EQ(Title(items[0]), std::u16string(298, u't')) << "the pair across the cut is left out whole";
    EXPECT_EQ(Date(items[0]).size(), 126u);
    EXPECT_NE(Content(items[0]).find(u"\U0001F600"), std::u16string::npos);

    EXPECT_EQ(Read("missing"), 2) << "the items before the malformed one";
    EXPECT_EQ(Read("empty"), 0);
    EXPECT_EQ(Read("doctype"), 0) << "a DOCTYPE is refused";
    EXPECT_EQ(Read("absent"), 0) << "a 404 page";

    EXPECT_EQ(Read("script"), 3) << "texts are served as they are; the page escapes them";
    items = library_.Items();
    // Looks through all the items, so the test does not depend on which of them carries the
    // script.
    bool scriptKept = false;
    for (const RSSITEM& item : items)
        scriptKept = scriptKept || Content(item).find(u"<script>") != std::u16string::npos;
    EXPECT_TRUE(scriptKept);
}

// The two variants differ in size, which shows which one was read: "unordered" has 3 items and
// "long" has 4. A count of 3 after the second Broswer therefore means that the earlier address is
// still the stored one.
TEST_F(NewsLibraryTest, RefusedAddressLeavesTheItemsAndTheStoredAddress) {
    ASSERT_EQ(Read("unordered"), 3);
    // Another variant's address, refused for its line break: neither stored nor read.
    EXPECT_EQ(library_.SetUrl(host_.Address("/news/long?v=1.0&ln=en\r\nX-Injected: 1")), 0);
    EXPECT_EQ(library_.count(), 3) << "the items as they were";
    EXPECT_EQ(Date(library_.Items()[0]), u"2007-06-02");
    EXPECT_EQ(library_.broswer(), 1);
    ASSERT_EQ(library_.count(), 3) << "the stored address read again, not the refused one";
    EXPECT_EQ(Date(library_.Items()[0]), u"2007-06-02");
}

// Every language serves three items, so the count alone would not show a change; the first title
// tells that the feed in the new language was really read.
TEST_F(NewsLibraryTest, FeedsInEveryLanguage) {
    const struct {
        const char* code;
        const char16_t* firstTitle;
    } cases[] = {{"zh-tw", u"\u590F\u5B63\u65B0\u670D\u88DD\u4E0A\u67B6"},
                 {"zh-cn", u"\u590F\u5B63\u65B0\u670D\u88C5\u4E0A\u67B6"},
                 {"en", u"New summer outfits"},
                 {"ja", u"\u590F\u306E\u65B0\u3057\u3044\u670D"},
                 {"fr", u"Nouvelles tenues d'\u00E9t\u00E9"}};
    for (const auto& one : cases) {
        EXPECT_EQ(library_.SetUrl(host_.Address(std::string("/news?v=1.0&ln=") + one.code)), 1) << one.code;
        EXPECT_EQ(library_.broswer(), 1) << one.code;
        ASSERT_EQ(library_.count(), 3) << one.code;
        EXPECT_EQ(Title(library_.Items()[0]), one.firstTitle) << one.code;
    }
}

TEST_F(NewsLibraryTest, ReadersOnAnotherThreadSeeNoItemsWhileAFeedLoads) {
    // Items must be present first, so that the count of 0 seen later comes from the load and not
    // from an empty library.
    ASSERT_EQ(Read("rss"), 3);
    ASSERT_EQ(library_.SetUrl(host_.Address("/news/slow?v=1.0&ln=en")), 1);
    // Broswer does not return until the feed has been read, so it runs on its own thread while
    // this one looks at the list.
    std::thread reader([&] { library_.broswer(); });
    // The slow feed waits for its gate; meanwhile the count is 0 and no item can be read.
    int seen = -1;
    // The other thread may not have begun yet, and until it does the count is still 3. Up to 200
    // tries, 10 ms apart, allow about two seconds.
    for (int i = 0; i < 200 && seen != 0; ++i) {
        seen = library_.count();
        if (seen != 0) Sleep(10);
    }
    // This and the checks up to the join must be EXPECT: an ASSERT would leave the test with the
    // thread still joinable, and its destructor would then end the whole program.
    EXPECT_EQ(seen, 0);
    RSSITEM item;
    EXPECT_EQ(library_.getItem(&item, 0), 0);
    const std::string open = host_.Address("/control/open?gate=feed");
    // The download is only a way to send the request that opens the gate; the file it writes is
    // deleted. It has to come before the join, which would otherwise wait for a feed that is
    // itself waiting.
    EXPECT_EQ(URLDownloadToFileA(nullptr, open.c_str(), "gate.txt", 0, nullptr), S_OK);
    DeleteFileA("gate.txt");
    reader.join();
    // No polling is needed here: after the join Broswer has returned, and the new items are in
    // place.
    EXPECT_EQ(library_.count(), 3);
}

}  // namespace

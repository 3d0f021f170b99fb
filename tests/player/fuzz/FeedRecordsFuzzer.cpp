// Any advertiser elements through the record builder and the current-advertiser rule. Input:
// a flag byte (bit 0: the document has serverinfo), then the elements separated by 0x1E, each
// holding its nine children's texts (UTF-8) separated by 0x1F; a child text of one 0x1D byte
// stands for a missing child.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/strings/Utf8Conversion.h"
#include "player/feed/FeedRecords.h"
#include "player/feed/WebAddress.h"
#include "tests/player/fuzz/SplitText.h"

namespace {

std::u16string Wide(const std::string& text) {
    std::u16string out(text.size(), u'\0');
    const uint8_t* source = reinterpret_cast<const uint8_t*>(text.data());
    char16_t* target = out.data();
    ConvertUtf8ToUtf16(&source, source + text.size(), &target, target + out.size(), CONVERSION_LENIENT);
    out.resize(static_cast<size_t>(target - out.data()));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FeedContent content;
    content.hasServerInfo = (data[0] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const std::string& elementText : SplitText(text, '\x1E')) {
        FeedAdvertiserElement element;
        const std::vector<std::string> children = SplitText(elementText, '\x1F');
        for (size_t i = 0; i < FEED_CHILD_COUNT && i < children.size(); ++i) {
            if (children[i] != "\x1D") element.children[i] = Wide(children[i]);
        }
        content.advertisers.push_back(std::move(element));
    }
    std::vector<AdvertiserRecord> records(1);
    const FeedBuild built = BuildAdvertiserRecords(content, records);
    if (built == FeedBuild::NO_SERVER_INFO && records.size() != 1) abort();
    if (built != FeedBuild::NO_SERVER_INFO && records.size() > content.advertisers.size()) abort();
    for (const AdvertiserRecord& record : records) {
        if (!record.url.empty() && !IsWebAddress(record.url)) abort();
        for (const std::u16string& key : record.keys) {
            if (key.empty()) abort();
        }
    }
    OutfitRecord own;
    own.item0 = static_cast<int32_t>(size);
    own.item1 = data[0];
    AdvertiserRecord current;
    if (FindCurrentAdvertiser(records, &own, u"en", &current) && current.language != u"en") abort();
    return 0;
}

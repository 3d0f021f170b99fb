// Any bytes as the outfit lookup's reply: read whole and in two pieces, the reader never
// exceeds its cap and gives the same result both ways; a body that holds 14 numbers makes a
// record. Input: one split byte (the first piece is that many bytes, modulo the reply's size
// plus one), then the reply. Every seed in seeds/reply begins with such a byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "player/net/HttpReply.h"
#include "player/outfit/OutfitNumbers.h"

namespace {

constexpr size_t CAP = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string reply(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = reply.empty() ? 0 : data[0] % (reply.size() + 1);

    HttpReplyReader whole(CAP);
    whole.Add(reply);
    whole.End();
    HttpReplyReader pieces(CAP);
    pieces.Add(std::string_view(reply).substr(0, split));
    pieces.Add(std::string_view(reply).substr(split));
    pieces.End();
    if (whole.GetState() != pieces.GetState()) abort();
    if (whole.GetState() == HttpReplyReader::READING) abort();  // the end decides
    if (whole.GetState() != HttpReplyReader::DONE) return 0;
    if (whole.Body() != pieces.Body() || whole.Body().size() > CAP || whole.Status() != 200) abort();

    OutfitNumbers numbers;
    if (ParseOutfitNumbers(whole.Body(), numbers)) {
        const OutfitRecord record = OutfitFromNumbers(numbers, 0);
        if (record.item0 != numbers[3] || record.accessory != numbers[13]) abort();
    }
    return 0;
}

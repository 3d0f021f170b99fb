// The chat sequence's edits, totals and the publish request's room.
#include "editor/panels/ChatSequence.h"

#include <utility>

#include "avatar/catalogue/Catalogue.h"
#include "editor/net/PublishMessages.h"
#include "editor/panels/TextFitting.h"

namespace {

// The stored action is one-based: 1 gives the table's first record, while 0 (a new entry's
// default) and anything past the table's size give null. The pointer leads into the catalogue's
// table and is not the caller's to free.
const ActionRecord* ActionOf(const ChatEntry& entry) {
    const auto& actions = Actions();
    if (entry.action < 1 || static_cast<size_t>(entry.action) > actions.size()) return nullptr;
    return &actions[static_cast<size_t>(entry.action - 1)];
}

void AddEntry(PublishRequest& request, const ChatEntry& entry) {
    // An entry without an action travels with key 0; casting its -1 directly would send
    // 4294967295.
    const int32_t key = ChatSequence::ActionKeyOf(entry);
    request.AddChatEntry(static_cast<uint32_t>(key < 0 ? 0 : key), entry.text);
}

}  // namespace

bool ChatSequence::MoveUp(int32_t row) {
    if (row < 1 || row >= Size()) return false;
    std::swap(entries[static_cast<size_t>(row - 1)], entries[static_cast<size_t>(row)]);
    return true;
}

bool ChatSequence::MoveDown(int32_t row) {
    // The last row has nothing below it, and in an empty list Size() - 1 is -1, so row 0 is
    // refused as well.
    if (row < 0 || row >= Size() - 1) return false;
    std::swap(entries[static_cast<size_t>(row)], entries[static_cast<size_t>(row + 1)]);
    return true;
}

bool ChatSequence::Erase(int32_t row) {
    if (row < 0 || row >= Size()) return false;
    entries.erase(entries.begin() + row);
    return true;
}

// An action used twice counts twice, and an entry whose action is not in the table adds nothing.
int32_t ChatSequence::TotalFrames() const {
    int32_t total = 0;
    for (const ChatEntry& e : entries)
        if (const ActionRecord* a = ActionOf(e)) total += a->frameCount;
    return total;
}

// The price is looked up again by key and not read from the entry's own record, so entries whose
// actions share a key cost the same.
int32_t ChatSequence::TotalPrice() const {
    int32_t total = 0;
    for (const ChatEntry& e : entries)
        if (const ActionRecord* a = ActionOf(e))
            if (const ActionRecord* found = FindAction(a->key)) total += found->price;
    return total;
}

// Builds a trial request that is never sent, with the name, digests and texts at their greatest
// lengths. A chat entry accepted now therefore still fits when the user later fills in longer
// texts.
bool ChatSequence::FitsRequestWith(const ChatEntry& added) const {
    PublishRequest request;
    request.userName.assign(PUBLISH_MAX_USER_NAME, u'n');
    request.passwordDigest.assign(PUBLISH_DIGEST_BYTES, '0');
    request.publishDigest.assign(PUBLISH_DIGEST_BYTES, '0');
    request.publishType = PUBLISH_TYPE_PRIVATE_PASSWORD;
    request.nickname.assign(NICKNAME_MAX_CHARS, u'n');
    request.signature.assign(SIGNATURE_MAX_CHARS, u's');
    request.thirdText.assign(THIRD_TEXT_MAX_CHARS, u't');
    for (const ChatEntry& e : entries) AddEntry(request, e);
    AddEntry(request, added);
    return request.Build();
}

int32_t ChatSequence::ActionKeyOf(const ChatEntry& entry) {
    const ActionRecord* a = ActionOf(entry);
    return a ? a->key : -1;
}

int32_t ChatSequence::FramesOfAction(int32_t index) {
    // This index is zero-based, unlike ChatEntry::action: 0 here is the record an entry names as
    // 1.
    const auto& actions = Actions();
    if (index < 0 || static_cast<size_t>(index) >= actions.size()) return 0;
    return actions[static_cast<size_t>(index)].frameCount;
}

std::u16string BubbleText(const std::u16string& text, const std::function<bool(const std::u16string&)>& fits) {
    std::u16string spoken;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Skipping the CR leaves the LF to become the blank, so "a\r\nb" gives "a b". A CR or LF
        // on its own becomes a blank too.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;  // one blank for CR LF
        spoken += c == u'\r' || c == u'\n' ? u' ' : c;
    }
    // The fit test is posed as a width: 0 for a text that fits and 1 for one that does not,
    // against a room of 0.
    return CutToWidth(spoken, 0, [&fits](const std::u16string& s) { return fits(s) ? 0 : 1; });
}

ChatSequence& TheChatSequence() {
    // Made on the first call and shared by reference, so an edit through one caller is seen by all
    // others.
    static ChatSequence sequence;
    return sequence;
}

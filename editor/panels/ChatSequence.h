// ChatSequence: the editor's chat sequence, the actions with speech texts that the chat page
// composes and the publish request carries; and the limits an added entry must keep.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/net/ServiceRecords.h"

constexpr int32_t CHAT_MAX_FRAMES = 120;
// The longest texts of the publish form (nickname, signature, third text), which the
// request must still hold beside the sequence.
constexpr size_t NICKNAME_MAX_CHARS = 20;
constexpr size_t SIGNATURE_MAX_CHARS = 100;
constexpr size_t THIRD_TEXT_MAX_CHARS = 36;

class ChatSequence {
public:
    const ChatEntryList& Entries() const { return entries; }
    int32_t Size() const { return static_cast<int32_t>(entries.size()); }
    bool Empty() const { return entries.empty(); }
    const ChatEntry& At(int32_t row) const { return entries[static_cast<size_t>(row)]; }
    void Clear() { entries.clear(); }
    void Append(ChatEntry entry) { entries.push_back(std::move(entry)); }
    // Swaps rows row - 1 and row; false (nothing moved) unless 1 <= row < size.
    bool MoveUp(int32_t row);
    // Swaps rows row and row + 1; false unless 0 <= row < size - 1.
    bool MoveDown(int32_t row);
    // False unless 0 <= row < size.
    bool Erase(int32_t row);

    // The sum of the frame counts of the entries' actions; an entry naming no action
    // counts 0.
    int32_t TotalFrames() const;
    // The sum of the entries' action prices.
    int32_t TotalPrice() const;
    // Whether a publish request with these entries, the given one added, and the longest
    // texts of the publish form stays within a message's 4096 bytes.
    bool FitsRequestWith(const ChatEntry& added) const;

    // The key of the action an entry names (its one-based index into the action table);
    // -1 when it names none.
    static int32_t ActionKeyOf(const ChatEntry& entry);
    // The frame count of the action at a zero-based index; 0 when there is none.
    static int32_t FramesOfAction(int32_t index);

private:
    ChatEntryList entries;
};

// A chat entry's text as the speech bubble can show it: each line break (Enter in the chat
// box, a pasted or loaded text) a blank, since the bubble breaks its lines itself; then cut
// from its end, a surrogate pair kept whole, until `fits` takes it (empty when nothing does).
std::u16string BubbleText(const std::u16string& text, const std::function<bool(const std::u16string&)>& fits);

// The process-wide sequence: the chat page composes it, the publish request reads it, a
// load reply refills it and the profile panel empties it.
ChatSequence& TheChatSequence();

// G_Actor's outfit and the choice, start, restart, stop and finish of its actions.
#include "avatar/actor/G_Actor.h"

#include <chrono>

#include "avatar/catalogue/Catalogue.h"

namespace {

uint32_t SteadyMilliseconds() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the value wraps after about 49.7 days; two times may only
    // be compared by unsigned subtraction.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

constexpr int32_t ITEM_KEY_COUNT = 15;

}  // namespace

G_Actor::G_Actor(ActorHost* host, ActorPolicy policy)
    : host(host),
      policy(policy),
      clock(SteadyMilliseconds),
      layerKeys(FRAME_LAYER_COUNT),
      accessoryKeys(FRAME_LAYER_COUNT),
      itemKeys(ITEM_KEY_COUNT),
      canvas(ACTOR_CANVAS_BYTES, 0) {
    x = -1;
    y = -1;
}

G_Actor::~G_Actor() { ClearFrames(); }

// An empty function brings back the steady clock, so clock can be called without a test.
void G_Actor::SetClock(Clock newClock) { clock = newClock ? std::move(newClock) : Clock(SteadyMilliseconds); }

// --- Outfit -------------------------------------------------------------------------------

void G_Actor::SetBackdrop(int32_t slot, int32_t backdropId) {
    if (slot != BACKDROP_SLOT_A && slot != BACKDROP_SLOT_B) return;
    // A backdrop has no item record: its id travels in the colour field and item stays as it was.
    slots[slot].colour = backdropId;
    slots[slot].worn = true;
}

void G_Actor::WearItem(uint32_t slot, int32_t itemId, int32_t colour) {
    // The slot is unsigned, so a negative number from a caller becomes a huge one and is refused
    // here too.
    if (slot > 6) return;
    const ItemRecord* p = FindItem(itemId);
    if (!p) return;
    auto off = [this](int32_t s) { slots[s].worn = false; };
    // Taking off only clears the worn flag and leaves the item pointer, so this also answers for
    // slots no longer worn; callers test worn themselves. An empty slot counts as a single item.
    auto kindOf = [this](int32_t s) { return slots[s].item ? slots[s].item->kind : ITEM_KIND_SINGLE; };
    // Putting something on over a set's part takes the whole set off.
    if (slots[6].worn && kindOf(6) != ITEM_KIND_SINGLE && slot >= 2 && slot <= 5) {
        for (int32_t s : {6, 3, 4, 5}) off(s);
    }
    const int32_t current = kindOf(static_cast<int32_t>(slot));
    // Whatever replaces a worn set takes the set's other slots with it, so no half of the old set
    // stays on.
    if (slots[slot].worn && (current == ITEM_KIND_SET_6_3_4 || current == ITEM_KIND_SET_6_5_4)) {
        off(6);
        off(current == ITEM_KIND_SET_6_3_4 ? 3 : 5);
        off(4);
    }
    slots[slot] = OutfitSlot{p, colour, true};
    // Slots 0 and 1 exclude each other, and so do 3 and 5.
    switch (slot) {
        case 0: off(1); break;
        case 1: off(0); break;
        case 3: off(5); break;
        case 5: off(3); break;
        default: break;
    }
    if (slot != 6 || (p->kind != ITEM_KIND_SET_6_3_4 && p->kind != ITEM_KIND_SET_6_5_4)) return;
    const bool trousers = p->kind == ITEM_KIND_SET_6_3_4;
    off(2);
    off(trousers ? 5 : 3);
    const int32_t parts[3] = {p->part1, p->part2, p->part3};
    // A 6-3-4 set clears slots 2 and 5 and fills 6, 3 and 4; a 6-5-4 set clears 2 and 3 and fills
    // 6, 5 and 4. Slot 6 ends up with the first part's record when the catalogue has it, so later
    // set checks read that part's kind. An unknown part leaves its slot untouched.
    const int32_t partSlots[3] = {6, trousers ? 3 : 5, 4};
    for (int k = 0; k < 3; ++k)
        if (const ItemRecord* part = FindItem(parts[k])) slots[partSlots[k]] = OutfitSlot{part, colour, true};
}

const AccessoryRecord* G_Actor::SetAccessory(int32_t accessoryId) {
    const AccessoryRecord* record = FindAccessory(accessoryId);
    // The slot number comes from the catalogue and indexes a fixed array, hence the range test
    // before the write.
    if (!record || record->slot < 0 || record->slot >= ACCESSORY_SLOT_COUNT) return nullptr;
    accessories[record->slot] = AccessorySlot{record, true};
    return record;
}

void G_Actor::ClearOutfit() {
    for (int32_t s = 0; s <= 6; ++s) slots[s].worn = false;
}

void G_Actor::ClearAccessories() {
    for (AccessorySlot& a : accessories) a.worn = false;
}

// --- Actions ------------------------------------------------------------------------------

int32_t G_Actor::InfoDirection() const { return info ? info->GetDirection() : 0; }

// An index outside the action is still stored, but frame and shownFrameSet become null. Call it
// after the frames are rebuilt, because it checks the index against the set's present size.
void G_Actor::ShowFrame(int32_t index) {
    frameIndex = index;
    const bool exists = action && index >= 0 && static_cast<size_t>(index) < action->frames.size();
    frame = exists ? &action->frames[static_cast<size_t>(index)] : nullptr;
    // Drawing reads the frame set only while it holds the frame.
    shownFrameSet = exists && static_cast<size_t>(index) < frameSet.frames.size() ? &frameSet : nullptr;
}

void G_Actor::NotifyDone(int32_t key) {
    if (policy.sendsFinishMessage && host) host->SendActionDone(static_cast<uint16_t>(key));
}

void G_Actor::SendPendingFinish() {
    if (pendingFinishKey < 0) return;
    const int32_t key = pendingFinishKey;
    // Disarmed before sending because the handler runs inside NotifyDone and may play or stop; a
    // key still armed would then be sent again from within its own message.
    pendingFinishKey = -1;
    NotifyDone(key);
}

void G_Actor::FinishArmedPlays() {
    // The host's handler may arm a range again. On the play being finished that would report
    // it a second time later, so it is dropped; on a play the handler started itself, it is
    // that play's finish, due now, for the caller replaces or stops it too.
    while (pendingFinishKey >= 0) {
        const uint32_t finishing = playsStarted;
        SendPendingFinish();
        if (playsStarted == finishing) pendingFinishKey = -1;
    }
}

bool G_Actor::PlayAction(int32_t key, int32_t direction, bool force) {
    // The exclusive action is not interrupted while it plays; once it has ended or been
    // stopped, it can be replaced like any other.
    if (action && action->key == policy.exclusiveAction && playing) return false;
    playing = false;
    if (direction < 0 || direction >= DIRECTION_COUNT) return false;
    if (action && key == playedKey && !force && direction == InfoDirection()) {
        frameStart = clock();
        ShowFrame(0);
        ++playsStarted;
        return true;
    }
    // The replaced action's finish goes out before anything of it changes; the host's
    // handler may play something itself, which this play then replaces.
    FinishArmedPlays();
    playing = false;
    action = FindAction(key);
    if (!action) {
        ShowFrame(-1);
        return false;
    }
    std::unique_lock<std::recursive_mutex> hold(lock, std::defer_lock);
    if (policy.lock) hold.lock();
    ClearFrames();
    Rebuild(direction);
    frameStart = clock();
    playedKey = key;
    if (info) info->SetDirection(direction);
    ShowFrame(0);
    ++playsStarted;
    return true;
}

void G_Actor::SetPlayRange(int32_t from, int32_t to, bool newLoop) {
    if (!action) return;
    const int32_t n = static_cast<int32_t>(action->frames.size());
    if (from > n || to > n) return;
    // A negative start merely resumes: loop, range start, frame clock and armed key stay as they
    // were.
    if (from < 0) {
        playing = true;
        return;
    }
    // A looping range arms nothing, but does not disarm a key armed earlier.
    if (!newLoop) pendingFinishKey = action->key;
    rangeFrom = from;
    loop = newLoop;
    playing = true;
    frameStart = clock();
    ShowFrame(from);  // from == n leaves no frame: nothing is drawn until the next play
}

void G_Actor::StopAction(bool rewind) {
    FinishArmedPlays();
    if (rewind && action) ShowFrame(0);
    playing = false;
}

bool G_Actor::ReplayBaseAction(int32_t direction) {
    if (info) baseAction = info->GetBaseAction();
    // Forced, so outfit changes made since the last build become visible.
    return PlayAction(baseAction, direction, true);
}

void G_Actor::Turn(int32_t direction) {
    const int32_t current = InfoDirection();
    if (direction == current) return;
    // Steps to the next direction and wraps: 3 becomes 4, 7 becomes 0.
    if (direction == -1) direction = current >= 0 && current < DIRECTION_COUNT - 1 ? current + 1 : 0;
    if (info) baseAction = info->GetBaseAction();
    PlayAction(baseAction, direction, false);
}

bool G_Actor::LoadFromInfo(bool copySlots) {
    // Stopping clears playing, without which a running exclusive action would refuse the play at
    // the end. It happens even when there is no info.
    StopAction(true);
    if (!info) return false;
    // Slots and colour must be in place before the forced play, which composes the frames.
    if (copySlots) {
        for (int32_t i = 0; i < OUTFIT_SLOT_COUNT; ++i) slots[i] = info->GetOutfitSlot(i);
        for (int32_t i = 0; i < ACCESSORY_SLOT_COUNT; ++i) accessories[i] = info->GetAccessorySlot(i);
        colourIndex = info->GetColourIndex();
    }
    baseAction = info->GetBaseAction();
    UpdateName();
    return PlayAction(baseAction, info->GetDirection(), true);
}

void G_Actor::UpdateName() { name = info ? info->GetDisplayName() : std::u16string(); }

// The demo's choreography.
#include "tools/actordemo/DemoScene.h"

#include <vector>

#include "avatar/catalogue/Catalogue.h"

namespace {

// Leads two actors through one table of steps and then through the same table in the next outfit,
// without end. Start dresses both and Begin gives both the current step, each in one loop, so that
// they stay alike. Tick decides when a step is over, and OnActionDone supplies the moment an
// action ended. Only the editor's actor is asked whether it still plays; the player's is moved on
// with it. The time is passed in by the caller in milliseconds, and all calls must use the same
// clock.
constexpr uint32_t TURN_MS = 900;
constexpr uint32_t PAUSE_MS = 500;  // between actions, as the editor pauses between chat entries

// The table is built at the first call and never changes, so references handed out by CurrentStep
// stay valid. Its eight turns bring the actors round to the direction they started from, and ten
// actions follow.
const std::vector<DemoStep>& Steps() {
    static const std::vector<DemoStep> steps = {
        {DemoStep::TURN, 0, u"Let me turn round", "English"}, {DemoStep::TURN, 0, nullptr, ""},
        {DemoStep::TURN, 0, nullptr, ""}, {DemoStep::TURN, 0, nullptr, ""}, {DemoStep::TURN, 0, nullptr, ""},
        {DemoStep::TURN, 0, nullptr, ""}, {DemoStep::TURN, 0, nullptr, ""},
        {DemoStep::TURN, 0, u"...and back", "English"},
        {DemoStep::PLAY, 1354, u"Hello! Nice to meet you.", "English"},
        {DemoStep::PLAY, 1355, u"\u592a\u597d\u4e86\uff01\u6211\u5011\u51fa\u767c\u5427", "traditional Chinese"},
        {DemoStep::PLAY, 1356, u"\u4e00\u8d77\u6765\u8df3\u821e\u5427\uff01", "simplified Chinese"},
        {DemoStep::PLAY, 1359, u"\u3084\u3063\u305f\uff01\u304a\u3081\u3067\u3068\u3046\uff01", "Japanese"},
        {DemoStep::PLAY, 1362, u"Bravo, c'est magnifique !", "French"},
        {DemoStep::PLAY, 1361, u"Abracadabra... et voil\u00e0 !", "French"},
        {DemoStep::PLAY, 4046, u"\u3042\u308a\u304c\u3068\u3046\u3054\u3056\u3044\u307e\u3057\u305f", "Japanese"},
        {DemoStep::PLAY, 1368, u"What a wonderful day it is today, isn't it?", "English"},
        {DemoStep::PLAY, 1370, u"\u4e00\u4e8c\u4e09\u56db\uff0c\u518d\u4f86\u4e00\u6b21\uff01", "traditional Chinese"},
        {DemoStep::PLAY, 1357, u"OK!", "English"},
    };
    return steps;
}

struct SampleOutfit {
    const char16_t* name;
    OutfitRecord record;
};

// Pairs fill the item fields in the order of the list, and there may be at most five. For "Mei",
// {5, 9}, {29, 12}, {9, 30} set item0 to 5 with colour0 9, item1 to 29 with colour1 12 and item2
// to 9 with colour2 30; the last two items keep the record's defaults.
OutfitRecord Outfit(int32_t a, int32_t b, int8_t colour, std::initializer_list<std::pair<int32_t, uint8_t>> items,
                    int32_t accessory) {
    OutfitRecord r;
    r.backdropA = a;
    r.backdropB = b;
    r.colourIndex = colour;
    int32_t* ids[5] = {&r.item0, &r.item1, &r.item2, &r.item3, &r.item4};
    uint8_t* colours[5] = {&r.colour0, &r.colour1, &r.colour2, &r.colour3, &r.colour4};
    int k = 0;
    for (const auto& [id, c] : items) {
        *ids[k] = id;
        *colours[k++] = c;
    }
    r.accessory = accessory;
    return r;
}

// Sample outfits: short hair, T-shirt, trousers and sneakers with a flower; a cap, the
// school uniform and a cardigan with a balloon; long hair, striped sweater, long skirt and
// boots with an ice cream.
const std::vector<SampleOutfit>& Outfits() {
    static const std::vector<SampleOutfit> outfits = {
        {u"Lukas", Outfit(1, 1, 4, {{1, 30}, {18, 0}, {10, 24}, {13, 2}}, 1)},
        {u"Mei", Outfit(8, 9, 20, {{5, 9}, {29, 12}, {9, 30}}, 5)},
        {u"Ana\u00efs", Outfit(5, 12, 2, {{4, 31}, {20, 26}, {17, 16}, {14, 31}}, 2)},
    };
    return outfits;
}

// The actor starts with default base action and colours only; Start puts on the sample outfit
// later. The info must be filled and set before LoadFromInfo reads it.
std::unique_ptr<G_Actor> MakeActor(ActorHost* host, ActorPolicy policy) {
    auto actor = std::make_unique<G_Actor>(host, policy);
    auto info = boost::shared_ptr<ActorBaseInfo>(new ActorBaseInfo());
    info->SetBaseAction(DEFAULT_BASE_ACTION);
    info->SetColourIndex(DEFAULT_COLOUR_INDEX);
    actor->SetInfo(info);
    actor->LoadFromInfo(true);
    return actor;
}

}  // namespace

DemoScene::DemoScene(ActorHost* editorHost, ActorHost* playerHost)
    : editor(MakeActor(editorHost, ActorPolicy::Editor())), player(MakeActor(playerHost, ActorPolicy::Player())) {}

int32_t DemoScene::OutfitCount() { return static_cast<int32_t>(Outfits().size()); }
size_t DemoScene::StepCount() const { return Steps().size(); }
// step has to stay below the size of the table; Tick ensures this by going through Start once it
// runs past the end.
const DemoStep& DemoScene::CurrentStep() const { return Steps()[static_cast<size_t>(step)]; }

// Clears the old outfit and accessories first, so that nothing of the previous sample stays on in
// a slot the new one does not use.
void DemoScene::Dress(G_Actor& actor, int32_t index) {
    const SampleOutfit& o = Outfits()[static_cast<size_t>(index) % Outfits().size()];
    const OutfitRecord& r = o.record;
    actor.GetInfo()->SetDisplayName(o.name);
    actor.UpdateName();
    actor.ClearOutfit();
    actor.ClearAccessories();
    actor.SetBackdrop(BACKDROP_SLOT_A, r.backdropA);
    actor.SetBackdrop(BACKDROP_SLOT_B, r.backdropB);
    actor.SetColourIndex(r.colourIndex);
    const std::pair<int32_t, uint8_t> items[5] = {
        {r.item0, r.colour0}, {r.item1, r.colour1}, {r.item2, r.colour2}, {r.item3, r.colour3}, {r.item4, r.colour4}};
    // The slot comes from the catalogue and not from the place in the list; an id that FindItem
    // does not know is skipped.
    for (const auto& [id, colour] : items)
        if (const ItemRecord* item = FindItem(id)) actor.WearItem(static_cast<uint32_t>(item->slot), id, colour);
    actor.SetAccessory(r.accessory);
}

void DemoScene::Start(int32_t index, uint32_t now) {
    // Tick passes outfit + 1, so after the last of the three outfits 3 % 3 leads back to the
    // first.
    outfit = index % OutfitCount();
    for (G_Actor* a : {editor.get(), player.get()}) {
        Dress(*a, outfit);
        a->ReplayBaseAction(0);
    }
    step = 0;
    Begin(now);
}

void DemoScene::Begin(uint32_t now) {
    const DemoStep& s = CurrentStep();
    stepStart = now;
    // Cleared before the actors get their new orders, so that the end of the previous action
    // cannot end this step.
    doneAt = 0;
    for (G_Actor* a : {editor.get(), player.get()}) {
        a->Say(s.text ? s.text : u"", 0, 10000);
        if (s.kind == DemoStep::TURN) {
            a->Turn(-1);
            a->SetPlayRange(0, -1, true);
        } else {
            a->PlayAction(s.action, a->GetInfo()->GetDirection(), false);
            a->SetPlayRange(0, -1, false);
        }
    }
}

void DemoScene::OnActionDone(uint16_t key, uint32_t now) {
    ++finished;
    // A late message from an earlier action has another key and is only counted. Once doneAt is
    // set, further passes do not move it, so the pause is not prolonged.
    if (CurrentStep().kind == DemoStep::PLAY && key == CurrentStep().action && !doneAt) doneAt = now;
}

void DemoScene::Tick(uint32_t now) {
    const DemoStep& s = CurrentStep();
    // An action that sends no finish message (4046) has ended when it stops advancing.
    if (s.kind == DemoStep::PLAY && !doneAt && !editor->IsPlaying()) doneAt = now;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000284 is
    // 0x384, or 900 ms, and the turn is over. An action that ended at 10000 is over at 10500.
    const bool over = s.kind == DemoStep::TURN ? now - stepStart >= TURN_MS : doneAt && now - doneAt >= PAUSE_MS;
    if (!over) return;
    // The step is raised first: after index 17, the last of 18, it becomes 18, and Start sets it
    // back to 0 before CurrentStep is used again.
    if (static_cast<size_t>(++step) >= Steps().size()) {
        Start(outfit + 1, now);
        return;
    }
    Begin(now);
}

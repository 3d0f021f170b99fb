// The editor panel's lists, pages, control groups, texts and totals.
#include "editor/panels/EditorPanelModel.h"

#include <iterator>

#include "avatar/actor/G_Actor.h"
#include "avatar/catalogue/Catalogue.h"
#include "avatar/chat/ChatDictionary.h"
#include "editor/panels/ActionSearch.h"
#include "editor/panels/CatalogueLists.h"
#include "editor/panels/PageFlow.h"
#include "editor/panels/PanelGeometry.h"
#include "framework/strings/StringTable.h"

namespace {

constexpr int32_t BACKDROP_PAGE_ROWS = 2;
constexpr int32_t CHAT_PAGE_ROWS = 4;

// Some parts stand in more than one of these lists: ID_TURN is in three, ID_CLEAR and ID_PLAY in
// two. Hiding one group can therefore take away a part that another group needs, which sets the
// order in ShowPageControls.
constexpr int32_t BACKDROP_PARTS[] = {ID_TURN,        AREA_BACKDROPS1, AREA_BACKDROPS2,
                                      BAR_BACKDROPS1, BAR_BACKDROPS2,  ID_CLEAR};
constexpr int32_t ITEM_PARTS[] = {AREA_ITEMS, BAR_ITEMS, ID_CLEAR, ID_TURN};
constexpr int32_t CHAT_PARTS[] = {AREA_ACTIONS, BAR_ACTIONS,    AREA_CHAT,    BAR_CHAT,       ID_CHAT_TEXT,
                                  ID_CHAT_ADD,  ID_CHAT_UP,     ID_CHAT_DOWN, ID_CHAT_DELETE, ID_PLAY,
                                  ID_TURN,      ID_SEARCH_TEXT, ID_SEARCH};
constexpr int32_t PUBLISH_PARTS[] = {ID_NICKNAME, ID_SIGNATURE, ID_THIRD_TEXT,     ID_STYLE,
                                     ID_LANGUAGE, ID_USER_NAME, ID_PASSWORD,       ID_REMEMBER,
                                     ID_PLAY,     ID_REGISTER,  ID_RESET_PASSWORD, ID_PRIVATE};

// Ties a control to the string that labels it, so that ApplyTexts can label them all in one loop.
struct Caption {
    int32_t id;
    uint32_t text;
};
constexpr Caption CAPTIONS[] = {{ID_PRIVATE, 469},         {ID_PRIVATE_MEMBERS, 514},
                                {ID_PRIVATE_FRIENDS, 470}, {ID_PRIVATE_PASSWORD, 471},
                                {ID_REMEMBER, 472},        {ID_CHAT_UP, 496},
                                {ID_CHAT_DOWN, 497},       {ID_CHAT_DELETE, 498},
                                {ID_CLEAR, 482},           {ID_TURN, 483},
                                {ID_SHOW_ALL, 529}};
// Both ends are included, which gives the style box 11 entries. Position 3 in the box is text 461.
constexpr uint32_t STYLE_TEXT_FIRST = 458, STYLE_TEXT_LAST = 468;
// These ids have gaps, so they are listed singly. Their order here is the order of the entries in
// the language box.
constexpr uint32_t LANGUAGE_TEXTS[] = {476, 477, 478, 479, 481, 510, 511};

uint32_t g_lastBusyStep = 0;  // shared by every panel, as one indicator is ever shown

}  // namespace

// Nothing is shown or loaded yet. Create fills the backdrop lists and sets up the controls.
EditorPanelModel::EditorPanelModel(PanelHost& panelHost) : host(panelHost) {}

// The textures are released by hand. The entries in chosen need no such step because ChooseItem
// stores them without a texture.
EditorPanelModel::~EditorPanelModel() {
    ClearItemList();
    ReleaseEntries(backdropList1);
    ReleaseEntries(backdropList2);
    ReleaseImageTexture(&cellFrame.texture);
    ReleaseImageTexture(&preview.texture);
}

void EditorPanelModel::PrepareChatKeywords(const std::u16string& chatFilePath) {
    LoadChatDictionary(chatFilePath);
    AddActionNamesAsKeywords(TheChatDictionary(), host.Strings());
}

// The lists are filled first because the scroll ranges are worked out from their sizes.
void EditorPanelModel::Create() {
    FillBackdropLists();
    // With five columns, adding 4 before the division rounds a part-filled row up: 11 pictures
    // give 15 / 5 = 3 rows.
    host.SetScrollRange(SCROLL_BACKDROPS1, 0,
                        (static_cast<int32_t>(backdropList1.size()) + 4) / BACKDROP_COLUMNS);
    host.SetScrollPageSize(SCROLL_BACKDROPS1, BACKDROP_PAGE_ROWS);
    host.SetScrollRange(SCROLL_BACKDROPS2, 0,
                        (static_cast<int32_t>(backdropList2.size()) + 4) / BACKDROP_COLUMNS);
    host.SetScrollPageSize(SCROLL_BACKDROPS2, BACKDROP_PAGE_ROWS);
    host.SetScrollRange(SCROLL_ACTIONS, 0, static_cast<int32_t>(Actions().size()));
    host.SetScrollPageSize(SCROLL_ACTIONS, ACTION_PAGE_SIZE);
    host.SetScrollPageSize(SCROLL_CHAT, CHAT_PAGE_ROWS);
    busyDots = 0;
    // Only tab 0 is left as it is. The others come up through ShowTabs as pages are opened.
    for (int32_t tab = 1; tab < 8; ++tab) host.ShowPart(ID_TAB_FIRST + tab, false);
    ShowPageControls();
    ApplyTexts(false);
    host.PageShown(page);
}

// --- Lists -------------------------------------------------------------------------------

void EditorPanelModel::FillBackdropLists() {
    ReleaseEntries(backdropList1);
    ReleaseEntries(backdropList2);
    // The old entries are already released here, so without backdrops both lists are left released
    // and the present cell frame is kept.
    if (Backdrops().empty()) return;
    // The old frame's texture is released before the record is overwritten, as its handle would
    // otherwise be lost.
    ReleaseImageTexture(&cellFrame.texture);
    cellFrame = MakeCellFrame();
    BackdropEntries(backdropList1, backdropList2);
}

void EditorPanelModel::ClearItemList() {
    ReleaseEntries(itemList);
}

void EditorPanelModel::FillItemList(int32_t newCategory) {
    // The old entries give up their textures before the list is replaced below. The category is
    // stored next because Thumbnail, Relocalise and ChooseItem read it for the entries now in the
    // list.
    ClearItemList();
    category = newCategory;
    host.SetScrollPosition(SCROLL_ITEMS, 0);
    itemSel = -1;
    itemList = ItemEntriesOf(category, host.Strings());
    colourSel = -1;
    host.SetScrollPosition(SCROLL_ITEMS, 0);
    // With three columns, adding 2 rounds up to whole rows: 7 entries give 9 / 3 = 3.
    host.SetScrollRange(SCROLL_ITEMS, 0, (static_cast<int32_t>(itemList.size()) + 2) / ITEM_COLUMNS);
    host.SetScrollPageSize(SCROLL_ITEMS, ITEM_VISIBLE_ROWS);
    // The arrays below have one place per category, so a number outside them must stop here.
    if (category < 0 || category >= CATEGORY_COUNT) return;
    // An earlier choice is marked again, or nothing if the value is -1. The list still starts at
    // its top, so the marked entry may be out of view.
    const int32_t remembered = categorySel[category];
    if (remembered != -1) {
        itemSel = remembered;
        // The colour is read from the choice and not from the list, because ChooseItemColour
        // changes only the choice.
        if (category != ACCESSORY_CATEGORY) colourSel = chosen[category].colour;
    }
}

// One try per fill: a picture that cannot be made stays empty until the list is filled again.
const ImageRecord& EditorPanelModel::Thumbnail(int32_t index) {
    // Pictures are made when first asked for, not when the list is filled. The index must be
    // valid, and the returned reference lasts only until the list is next cleared or filled.
    // Accessory entries are returned without a try.
    ItemEntry& e = itemList[static_cast<size_t>(index)];
    if (!e.thumbnailTried && category != ACCESSORY_CATEGORY) {
        e.thumbnail = MakeItemThumbnail(e);
        e.thumbnailTried = true;
    }
    return e.thumbnail;
}

void EditorPanelModel::ShowAllActions() {
    actionList = AllActionIndexes();
    host.SetScrollPageSize(SCROLL_ACTIONS, ACTION_PAGE_SIZE);
    host.SetScrollRange(SCROLL_ACTIONS, 0, static_cast<int32_t>(actionList.size()));
    host.ShowPart(ID_SHOW_ALL, false);
    // The selection is a row of the list just replaced, so it would now point at another action.
    actionSel = -1;
}

// --- Pages -------------------------------------------------------------------------------

void EditorPanelModel::NextPage() {
    // The other ways of changing page, OpenTab, NewAvatar and BackToFirstPage, set page to a
    // starting point and then call this. Everything below depends on the new page, so it is worked
    // out first.
    page = PageAfter(page, simpleMode);
    ShowPageControls();
    if (page == 6) {
        RefreshPreview();
    } else if (page == 8) {
        host.FocusPart(ID_NICKNAME);
        if (G_Actor* actor = host.Actor()) actor->PlayAction(DEFAULT_BASE_ACTION, direction, false);
    }
    ShowTabs();
    // The view and the two buttons are shared between pages that place them differently, so they
    // are moved at every change.
    host.MovePart(AREA_VIEW, AvatarViewRect(page));
    host.MovePart(ID_PLAY, PlayButtonRect(page));
    host.MovePart(ID_TURN, TurnButtonRect(page));
    host.PageShown(page);
}

void EditorPanelModel::ShowPageControls() {
    // In each case the other groups are hidden before the page's own group is shown. The other way
    // round, hiding would remove shared parts such as ID_TURN again.
    switch (page) {
        case 0:
            ShowItemControls(false);
            ShowChatControls(false);
            ShowPublishControls(false);
            ShowBackdropControls(true);
            break;
        case 7:
            ShowAllActions();
            host.SetPartText(ID_SEARCH_TEXT, u"");
            ShowBackdropControls(false);
            ShowItemControls(false);
            ShowPublishControls(false);
            ShowChatControls(true);
            break;
        case 8:
            ShowBackdropControls(false);
            ShowItemControls(false);
            ShowChatControls(false);
            ShowPublishControls(true);
            break;
        default:
            // Page n lists category n - 1, so page 3 fills the list from category 2.
            FillItemList(page - 1);
            ShowBackdropControls(false);
            ShowChatControls(false);
            ShowPublishControls(false);
            ShowItemControls(true);
            break;
    }
}

void EditorPanelModel::ShowTabs() {
    // This only brings tabs up and never hides one. Hiding is done by ApplyBundleRule, Create and
    // NewAvatar.
    for (int32_t tab = 0; tab < 8; ++tab)
        if (TabShownOn(tab, page, simpleMode)) host.ShowPart(ID_TAB_FIRST + tab, true);
    host.MovePart(ID_TAB_FIRST + 6, TabRect(6, simpleMode));
    host.MovePart(ID_TAB_FIRST + 7, TabRect(7, simpleMode));
}

void EditorPanelModel::OpenTab(int32_t tabId) {
    // Page is set one short of the wanted page because NextPage steps on from it. Tab 404, which
    // belongs to page 3, gives 2.
    page = tabId - 402;
    NextPage();
}

void EditorPanelModel::ShowBackdropControls(bool shown) {
    for (int32_t part : BACKDROP_PARTS) host.ShowPart(part, shown);
}

void EditorPanelModel::ShowItemControls(bool shown) {
    for (int32_t part : ITEM_PARTS) host.ShowPart(part, shown);
    // These two follow the page and not the argument, so page must be up to date before the call.
    // Hiding the group from any other page hides them too.
    host.ShowPart(ID_PUBLISH_SKYPE, page == 6);
    host.ShowPart(ID_PUBLISH_PLAYER, page == 6);
}

void EditorPanelModel::ShowChatControls(bool shown) {
    for (int32_t part : CHAT_PARTS) host.ShowPart(part, shown);
    host.ShowPart(ID_SHOW_ALL, false);
}

void EditorPanelModel::ShowPublishControls(bool shown) {
    for (int32_t part : PUBLISH_PARTS) host.ShowPart(part, shown);
    // ID_PRIVATE is one of the parts set by the loop, so this must come after it. When the group
    // is hidden, its choices go as well, even if the box stays ticked.
    const bool choices = host.IsPartShown(ID_PRIVATE) && host.IsChecked(ID_PRIVATE);
    host.ShowPart(ID_PRIVATE_MEMBERS, choices);
    host.ShowPart(ID_PRIVATE_FRIENDS, choices);
    host.ShowPart(ID_PRIVATE_PASSWORD, choices);
    // The password field needs both ticks: the private box and the password choice under it.
    host.ShowPart(ID_PUBLISH_PASSWORD, choices && host.IsChecked(ID_PRIVATE_PASSWORD));
}

// --- Texts -------------------------------------------------------------------------------

std::u16string EditorPanelModel::Text(uint32_t id) const {
    return host.Strings().GetString(id);
}

void EditorPanelModel::ApplyTexts(bool keepComboSelection) {
    std::vector<std::u16string> styles, languages;
    for (uint32_t id = STYLE_TEXT_FIRST; id <= STYLE_TEXT_LAST; ++id) styles.push_back(Text(id));
    for (uint32_t id : LANGUAGE_TEXTS) languages.push_back(Text(id));
    host.FillComboBox(ID_STYLE, styles, keepComboSelection);
    host.FillComboBox(ID_LANGUAGE, languages, keepComboSelection);
    for (const Caption& c : CAPTIONS) host.SetPartText(c.id, Text(c.text));
}

void EditorPanelModel::Relocalise() {
    // The names are replaced in place instead of refilling the list, which keeps the selection,
    // the scroll position and the pictures already made.
    for (ItemEntry& e : itemList) e.SetName(EntryName(host.Strings(), category, e));
    ApplyTexts(true);
}

// --- Totals and a new avatar -------------------------------------------------------------

const ItemRecord* EditorPanelModel::WornSet() const {
    // Null means that no set is chosen. ChooseItem and WearChoices both decide by this.
    return SetRecord(chosen[BUNDLE_CATEGORY].itemId);
}

ActorOutfit EditorPanelModel::Outfit() const {
    const G_Actor* actor = host.Actor();
    return actor ? ActorOutfit::Of(*actor, WornSet()) : ActorOutfit();
}

void EditorPanelModel::WearChoices() {
    if (G_Actor* actor = host.Actor()) {
        // Everything comes off first, so that a place whose choice was cleared does not keep its
        // old item.
        actor->ClearOutfit();
        for (int32_t c = 0; c < ACCESSORY_CATEGORY; ++c)
            actor->WearItem(static_cast<uint32_t>(chosen[c].slot), chosen[c].itemId, chosen[c].colour);
        actor->ClearAccessories();
        actor->SetAccessory(chosen[ACCESSORY_CATEGORY].itemId);
    }
    // This stands outside the actor test, so the tabs follow the choices even when there is no
    // avatar.
    ApplyBundleRule(WornSet() != nullptr);
}

void EditorPanelModel::ResetChatBar() {
    host.SetScrollRange(SCROLL_CHAT, 0, TheChatSequence().Size());
    host.SetScrollPosition(SCROLL_CHAT, 0);
}

// Backdrops, the items in their places (a set by its own price), the accessory and the
// chat's actions.
int32_t EditorPanelModel::TotalPrice() const {
    int32_t total = 0;
    // Backdrops and items are priced from what the actor has on, so without an actor only the
    // accessory and the chat count. Backdrops at 10 and 5, items at 20, an accessory at 5 and a
    // chat at 15 make 55.
    if (const G_Actor* actor = host.Actor()) {
        // FindBackdrop is given the slot's colour field, since a backdrop slot carries the
        // backdrop's id there.
        if (const BackdropRecord* b = FindBackdrop(actor->GetSlot(BACKDROP_SLOT_A).colour, 1))
            total += b->price;
        if (const BackdropRecord* b = FindBackdrop(actor->GetSlot(BACKDROP_SLOT_B).colour, 2))
            total += b->price;
        for (const ItemPlace& place : ItemPlacesOf(Outfit()))
            if (place.item) total += place.item->price;
    }
    if (const AccessoryRecord* a = FindAccessory(chosen[ACCESSORY_CATEGORY].itemId)) total += a->price;
    return total + TheChatSequence().TotalPrice();
}

void EditorPanelModel::NewAvatar() {
    // Playback is ended before the actor and the chat it uses are replaced.
    if (playing) StopPlayback();
    simpleMode = false;
    // The last page is set as the starting point for the NextPage call at the end.
    page = 8;
    backdropSel1 = backdropSel2 = -1;
    direction = 0;
    bodyColour = -1;
    colourSel = -1;
    for (ItemEntry& e : chosen) e.Clear();
    // The remembered indexes go together with the choices. If one stayed, FillItemList would mark
    // an entry that is no longer chosen.
    std::fill(std::begin(categorySel), std::end(categorySel), -1);
    actionSel = chatRow = -1;
    TheChatSequence().Clear();
    // The sequence is cleared before this because the bar takes its range from the sequence's
    // size.
    ResetChatBar();
    for (int32_t tab = 1; tab < 8; ++tab) host.ShowPart(ID_TAB_FIRST + tab, false);
    for (int32_t id : {ID_NICKNAME, ID_SIGNATURE, ID_THIRD_TEXT}) host.SetPartText(id, u"");
    if (!host.IsChecked(ID_REMEMBER)) {
        host.SetPartText(ID_USER_NAME, u"");
        host.SetPartText(ID_PASSWORD, u"");
    }
    host.StartNewActor();
    NextPage();
}

void EditorPanelModel::BackToFirstPage() {
    // Unlike NewAvatar, this keeps the actor, the choices and the chat entries. Only the chat bar,
    // the page and three text fields are reset.
    ResetChatBar();
    page = 8;
    NextPage();
    for (int32_t id : {ID_NICKNAME, ID_SIGNATURE, ID_THIRD_TEXT}) host.SetPartText(id, u"");
}

int32_t EditorPanelModel::AdvanceBusyDots(uint32_t now) {
    // The unsigned difference stays right when the clock wraps: from 4294967291 to 5 it is 10. One
    // call moves the dots by one step at most, however long the gap, and they run 0, 1, 2, 3 and
    // back to 0.
    if (now - g_lastBusyStep > BUSY_DOT_MS) {
        busyDots = busyDots >= 3 ? 0 : busyDots + 1;
        g_lastBusyStep = now;
    }
    return busyDots;
}

bool EditorPanelModel::RefreshPreview() {
    // The old picture goes first, so every failure below leaves an empty preview and not an
    // outdated one.
    ReleaseImageTexture(&preview.texture);
    preview = ImageRecord();
    G_Actor* actor = host.Actor();
    if (!actor) return false;
    try {
        const ChatSequence& chat = TheChatSequence();
        // The picture shows the first chat entry's action, or the default one if the chat is
        // empty. The actor is really switched to that action, not just drawn in it.
        const int32_t key = chat.Empty() ? DEFAULT_BASE_ACTION : ChatSequence::ActionKeyOf(chat.At(0));
        actor->PlayAction(key, direction, false);
        const uint8_t* canvas = actor->RenderFrame();
        preview.texture = CreateImageTexture(ACTOR_CANVAS_SIDE, ACTOR_CANVAS_SIDE, canvas);
        preview.width = preview.height = ACTOR_CANVAS_SIDE;
        preview.anchorX = preview.anchorY = ACTOR_CANVAS_SIDE;
        preview.rect = Rect{0, 0, ACTOR_CANVAS_SIDE, ACTOR_CANVAS_SIDE};
        return true;
    } catch (...) {
        // A failure part of the way through may leave a texture or half-filled fields, so both are
        // reset before false is returned.
        ReleaseImageTexture(&preview.texture);
        preview = ImageRecord();
        return false;
    }
}

// --- The actor ---------------------------------------------------------------------------

void EditorPanelModel::PlayLooped(int32_t key) {
    G_Actor* actor = host.Actor();
    if (!actor) return;
    actor->PlayAction(key, direction, false);
    // The range is set after PlayAction so that it applies to the action just started.
    actor->SetPlayRange(0, -1, true);
}

void EditorPanelModel::Say(const std::u16string& text, uint32_t showMs) {
    if (G_Actor* actor = host.Actor()) actor->Say(text.c_str(), 0, showMs);
}

void EditorPanelModel::ReplayBase() {
    // The presses that change a backdrop, an item or a colour call this last, and the avatar keeps
    // facing the current direction.
    if (G_Actor* actor = host.Actor()) actor->ReplayBaseAction(direction);
}

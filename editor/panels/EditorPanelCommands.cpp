// The editor panel's control notifications, the chat sequence's editing and its playback.
#include <algorithm>

#include "avatar/actor/G_Actor.h"
#include "avatar/chat/ChatDictionary.h"
#include "editor/panels/ActionSearch.h"
#include "editor/panels/ChatEditRules.h"
#include "editor/panels/EditorPanelModel.h"
#include "editor/panels/PanelGeometry.h"
#include "editor/panels/TextFitting.h"
#include "framework/strings/StringTable.h"

namespace {

// Turns control notifications into changes of the model and the shared chat sequence, and plays
// that sequence entry by entry. Command drops a notification whose code is not its control's own,
// then dispatches by id; the chat branches edit TheChatSequence() and keep chatRow and the chat
// bar in step with it. Playback is a small state machine over playing, stepPending, stepDue and
// chatRow: StartPlayback begins row 0, ActionDone starts a pause when a pass ends, and Tick plays
// the next row once the pause is over.
constexpr char16_t CARRIAGE_RETURN = u'\r';

// The one notification each control acts on; its others (an edit box's changes, say) are
// not commands.
int32_t CommandCodeOf(int32_t id) {
    switch (id) {
        case ID_SEARCH_TEXT:
            return CODE_EDIT_ENTER;
        case ID_PRIVATE:
        case ID_REMEMBER:
            return CODE_CHECK;
        case ID_PRIVATE_FRIENDS:
        case ID_PRIVATE_PASSWORD:
        case ID_PRIVATE_MEMBERS:
            return CODE_RADIO;
        default:
            return CODE_CLICK;
    }
}

}  // namespace

// A row counts within actionList, which a search replaces, so the same row can name another action
// afterwards; the list's element is the index into the action table.
int32_t EditorPanelModel::ActionKeyOfRow(int32_t row) const {
    if (row < 0 || row >= static_cast<int32_t>(actionList.size())) return -1;
    return ActionKeyAt(actionList[static_cast<size_t>(row)]);
}

void EditorPanelModel::Command(int32_t code, int32_t id) {
    if (code != CommandCodeOf(id)) return;
    ChatSequence& chat = TheChatSequence();
    switch (id) {
        case ID_CLEAR:
            ClearChoice();
            break;
        case ID_TURN:
            // Eight directions, 0 to 7; a turn from 7 wraps to 0.
            direction = direction >= 7 ? 0 : direction + 1;
            ReplayBase();
            break;
        case ID_NEXT:
            if (page == 7 && chat.Empty()) {
                host.ShowMessage(TEXT_CHOOSE_ACTION, 0, TEXT_MESSAGE_TITLE);
                break;
            }
            // A signature already typed is kept. An empty one is made from the chat texts, each
            // followed by a carriage return, the last one too: "Hi" and "Bye" give 7 units, well
            // under the limit of 100 at which it is cut.
            if (page == 7 && host.PartText(ID_SIGNATURE).empty()) {
                std::u16string signature;
                for (const ChatEntry& e : chat.Entries()) signature += e.text + CARRIAGE_RETURN;
                host.SetPartText(ID_SIGNATURE, CutToUnits(signature, SIGNATURE_MAX_CHARS));
            }
            if (page == 8)
                host.PublishFromForm();
            else
                NextPage();
            break;
        case ID_PUBLISH_SKYPE:
            host.PublishShortcut(2);
            break;
        case ID_PUBLISH_PLAYER:
            host.PublishShortcut(1);
            break;
        case ID_CHAT_ADD:
            AddChatEntry();
            break;
        case ID_CHAT_UP:
            // The selection follows the moved entry: row 2 becomes row 1. A refused move, such as
            // row 0 upwards, leaves chatRow alone.
            if (chat.MoveUp(chatRow)) --chatRow;
            AfterChatMove();
            break;
        case ID_CHAT_DOWN:
            if (chat.MoveDown(chatRow)) ++chatRow;
            AfterChatMove();
            break;
        case ID_CHAT_DELETE:
            if (chat.Erase(chatRow)) {
                // The selection goes to the row before the deleted one. Deleting row 0 leaves -1,
                // which Erase refuses, so a further click deletes nothing until a row is selected.
                --chatRow;
                AfterChatChange();
                ReplayBase();
            }
            break;
        case ID_PLAY:
            if (!chat.Empty()) StartPlayback();
            break;
        case ID_SEARCH_TEXT:
        case ID_SEARCH:
            SearchActionList();
            break;
        case ID_SHOW_ALL:
            ShowAllActions();
            host.SetScrollPosition(SCROLL_ACTIONS, 0);
            break;
        case ID_PRIVATE:
        case ID_PRIVATE_FRIENDS:
        case ID_PRIVATE_PASSWORD:
        case ID_PRIVATE_MEMBERS: {
            const bool choices = host.IsPartShown(ID_PRIVATE) && host.IsChecked(ID_PRIVATE);
            if (id == ID_PRIVATE)
                for (int32_t part : {ID_PRIVATE_MEMBERS, ID_PRIVATE_FRIENDS, ID_PRIVATE_PASSWORD})
                    host.ShowPart(part, choices);
            // This must come after the radio buttons are shown or hidden: with ID_PRIVATE
            // unticked, the password button may still be checked, and its being hidden is what
            // hides the password box.
            host.ShowPart(ID_PUBLISH_PASSWORD,
                          host.IsPartShown(ID_PRIVATE_PASSWORD) && host.IsChecked(ID_PRIVATE_PASSWORD));
            break;
        }
        case ID_REMEMBER:
            host.SaveLogin();
            break;
        case ID_REGISTER:
            host.OpenWebPage(PanelWebPage::REGISTRATION);
            break;
        case ID_RESET_PASSWORD:
            host.OpenWebPage(PanelWebPage::PASSWORD_RESET);
            break;
        default:
            if (id >= ID_TAB_FIRST && id <= ID_TAB_LAST) OpenTab(id);
            break;
    }
}

// Control 301: takes off what the page chooses; the other choices stay worn.
void EditorPanelModel::ClearChoice() {
    if (page == 0) {
        backdropSel1 = backdropSel2 = -1;
        if (G_Actor* actor = host.Actor()) {
            actor->SetBackdrop(BACKDROP_SLOT_A, 0);
            actor->SetBackdrop(BACKDROP_SLOT_B, 0);
        }
        ReplayBase();
        return;
    }
    if (page < 1 || page > 6) return;
    itemSel = colourSel = -1;
    chosen[category].Clear();
    categorySel[category] = -1;
    WearChoices();
    ReplayBase();
    if (page == 6) RefreshPreview();
}

// --- The action list ---------------------------------------------------------------------

void EditorPanelModel::SearchActionList() {
    const std::u16string query = host.PartText(ID_SEARCH_TEXT);
    if (query.empty()) return;
    actionList = SearchActions(TheChatDictionary(), query, host.Strings().language);
    host.SetScrollPageSize(SCROLL_ACTIONS, ACTION_SEARCH_PAGE_SIZE);
    host.SetScrollRange(SCROLL_ACTIONS, 0, static_cast<int32_t>(actionList.size()));
    host.SetScrollPosition(SCROLL_ACTIONS, 0);
    host.ShowPart(ID_SHOW_ALL, true);
    // The old selection was a row of the replaced list and would now point at a different action.
    actionSel = -1;
}

// --- The chat sequence -------------------------------------------------------------------

void EditorPanelModel::AddChatEntry() {
    ChatSequence& chat = TheChatSequence();
    if (actionSel < 0 || actionSel >= static_cast<int32_t>(actionList.size())) {
        host.ShowMessage(TEXT_CHOOSE_ACTION, 0, TEXT_MESSAGE_TITLE);
        return;
    }
    const int32_t index = actionList[static_cast<size_t>(actionSel)];
    // The limit itself is allowed: 100 frames in the sequence plus 20 make 120 and pass, 21 more
    // are refused. Every check comes before the first change, so a refused entry leaves the typed
    // text and the selection as they were.
    if (chat.TotalFrames() + ChatSequence::FramesOfAction(index) > CHAT_MAX_FRAMES) {
        host.ShowMessage(TEXT_TOO_MANY_FRAMES, 0, TEXT_MESSAGE_TITLE);
        return;
    }
    G_Actor* actor = host.Actor();
    // Entries store the action one-based, so index 4 is kept as 5. Without an actor there is no
    // bubble to measure against and any length passes here; the request size is still checked
    // below.
    ChatEntry entry{index + 1, BubbleText(host.PartText(ID_CHAT_TEXT), [actor](const std::u16string& text) {
                        return !actor || ChatTextFits(actor, text);
                    })};
    if (!chat.FitsRequestWith(entry)) {
        host.ShowMessage(TEXT_CHAT_TOO_LONG, 0, TEXT_MESSAGE_TITLE);
        return;
    }
    // Copied first, because the entry is moved into the sequence on the next line and its text
    // can't be relied on afterwards.
    const std::u16string said = entry.text;
    chat.Append(std::move(entry));
    host.SetPartText(ID_CHAT_TEXT, u"");
    Say(said, BUBBLE_SHOW_MS);
    actionSel = -1;
    chatRow = chat.Size() - 1;
    AfterChatChange();
}

// The chat bar follows the sequence's length and shows its end.
void EditorPanelModel::AfterChatChange() {
    const int32_t n = TheChatSequence().Size();
    host.SetScrollRange(SCROLL_CHAT, 0, n);
    host.SetScrollPosition(SCROLL_CHAT, n - CHAT_VISIBLE_ROWS);
}

// A moved row stays in sight.
void EditorPanelModel::AfterChatMove() {
    if (chatRow >= 0) KeepVisible(SCROLL_CHAT, chatRow, CHAT_VISIBLE_ROWS, CHAT_VISIBLE_ROWS - 1);
}

// --- Playback ----------------------------------------------------------------------------

void EditorPanelModel::PlayEntry(int32_t row) {
    const ChatEntry& e = TheChatSequence().At(row);
    Say(e.text, BUBBLE_SHOW_MS);
    PlayLooped(ChatSequence::ActionKeyOf(e));
}

void EditorPanelModel::StartPlayback() {
    const ChatSequence& chat = TheChatSequence();
    if (chat.Empty()) return;
    chatRow = 0;
    host.SetScrollPosition(SCROLL_CHAT, 0);
    playing = true;
    stepPending = false;
    PlayLooped(ChatSequence::ActionKeyOf(chat.At(0)));
    Say(chat.At(0).text, BUBBLE_SHOW_MS);
}

// The end of a pass ends the entry: the next one follows after a pause, during which the
// avatar holds its frame; further passes reported meanwhile change nothing.
bool EditorPanelModel::ActionDone(int32_t) {
    if (!playing) return false;
    // Without this test a second report during the pause would advance chatRow again and skip an
    // entry.
    if (stepPending) return true;
    // chatRow already names the next entry while the pause runs. With three entries, the end of
    // row 2 makes it 3, and playback stops at once without a pause.
    ++chatRow;
    if (chatRow >= TheChatSequence().Size()) {
        StopPlayback();
        return true;
    }
    stepPending = true;
    stepDue = host.FrameTime() + CHAT_PAUSE_MS;
    if (G_Actor* actor = host.Actor()) actor->StopAction(false);
    return true;
}

void EditorPanelModel::Tick(uint32_t now) {
    // The signed difference keeps the comparison right when the 32-bit clock wraps: with stepDue
    // at 0x10 and now at 0xFFFFFFF0 it is -32, so the pause goes on.
    if (!playing || !stepPending || static_cast<int32_t>(now - stepDue) < 0) return;
    stepPending = false;
    // Entries can be deleted during the pause, so the row is checked again before At, which does
    // no range check.
    if (chatRow < 0 || chatRow >= TheChatSequence().Size()) {
        StopPlayback();
        return;
    }
    // Puts the playing row on the bottom line once it lies beyond the first view: row
    // CHAT_VISIBLE_ROWS gives position 1.
    host.SetScrollPosition(SCROLL_CHAT, chatRow >= CHAT_VISIBLE_ROWS ? chatRow - (CHAT_VISIBLE_ROWS - 1) : 0);
    PlayEntry(chatRow);
}

void EditorPanelModel::StopPlayback() {
    host.SetScrollPosition(SCROLL_CHAT, 0);
    chatRow = 0;
    playing = false;
    stepPending = false;
    if (G_Actor* actor = host.Actor()) actor->StopAction(true);
}

// ProfilePanel: what the user can do with an avatar just published - a modal panel below the
// title strip (widget id 104) with the user name, two HTML snippets to copy, the publish
// number, the snapshot, links to help, the account page, the avatar's card and the photo
// folder, a button that opens the avatar's page, the Skype-picture question and the done
// question. The editor panel makes and fills it; what it asks of the rest of the editor goes
// through ProfileHost.
#pragma once

#include <cstdint>
#include <string>

#include "editor/profile/ProfileLayout.h"
#include "editor/shell/EditorMessages.h"
#include "framework/ui/Widget.h"

constexpr int32_t PROFILE_PANEL_TOP = 69;  // the panel covers the window below the title strip

// The values the panel asks its two questions with (owner: the panel).
constexpr int32_t PROFILE_SKYPE_QUESTION = 1;
constexpr int32_t PROFILE_DONE_QUESTION = 2;

class ProfileHost {
public:
    virtual ~ProfileHost() = default;
    // A text of the string table in the current language.
    virtual std::wstring Text(uint32_t id) = 0;
    // The message dialog (title 115); the answer comes to the panels as 1025 or 1026.
    virtual void ShowMessage(uint32_t textId, int32_t mode, Widget* owner, int32_t value) = 0;
    // The page as the one quoted argument of the browser; nothing for an address that is not
    // http or https.
    virtual void OpenPage(const std::string& address) = 0;
    virtual void OpenHelp() = 0;
    virtual std::string WebBase() = 0;  // ends in a slash
    virtual std::wstring ProgramFolder() = 0;
    // The user name of the remembered login; empty when none is remembered.
    virtual std::wstring RememberedUserName() = 0;
    virtual void ShowPointingHand() = 0;
    // The last snapshot as the Skype picture; false when there is none or Skype refused it.
    virtual bool SetSkypePicture() = 0;
    // The avatar to the player, the account file naming `accountName`; false on failure.
    virtual bool HandOver(const std::wstring& accountName) = 0;
    // The editor panel starts a new avatar (the profile panel stays open).
    virtual void StartNewAvatar() = 0;
    // The chat sequence emptied and the editor panel back on its first page.
    virtual void BackToFirstPage() = 0;
};

class Button;
class EditBox;
class Label;

class ProfilePanel : public Widget {
public:
    explicit ProfilePanel(ProfileHost& host);
    ~ProfilePanel() override;

    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    void OnCommand(int32_t code, int32_t childId, Control* child) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnCreate() override;
    void Draw() override;

    // After a language change: the user-name box starts 5 pixels after text 415.
    void PlaceNameBox();
    // The texts the editor panel fills in after creating the panel.
    void SetUserName(const std::wstring& name);
    void SetCodes(const std::wstring& miniPage, const std::wstring& embed);
    void SetNumber(const std::wstring& number);
    std::wstring UserName() const;
    std::wstring FirstCode() const;
    std::wstring SecondCode() const;

    EditBox* userNameBox = nullptr;
    Label* listFrames[4] = {};
    Label* pictureFrame = nullptr;
    EditBox* firstCodeBox = nullptr;
    EditBox* secondCodeBox = nullptr;
    EditBox* numberBox = nullptr;
    Button* copyButtons[2] = {};
    Button* photoFolderButton = nullptr;
    Button* pageButton = nullptr;
    Button* doneButton = nullptr;
    uint32_t previewTexture = 0;  // 256 x 256, made by SavePhoto; the panel deletes it
    std::string cardLink;         // empty: the card link opens nothing
    std::string pageAddress;      // checked against the web base by the editor panel
    std::wstring tooltipText;
    uint32_t tooltipSince = 0;

private:
    int32_t LinkWidth(uint32_t textId);
    void Copy(EditBox* box, uint32_t copiedTextId);
    void OpenLink(ProfileLink link);
    void AnswerSkypeQuestion();
    void DrawTexts();
    void DrawLinks();
    void DrawImages();
    void DrawPreview();
    void DrawTooltip();

    ProfileHost& host;
    ImageRecord images[10];
};

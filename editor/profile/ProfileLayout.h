// Where the profile panel's links lie and what each does, in the order a press tests them,
// and where its tooltip box goes. Coordinates are main-window client pixels. Platform-free.
#pragma once

#include <cstdint>
#include <functional>

#include "editor/shell/PageLinks.h"
#include "framework/render/Rect.h"

enum class ProfileLink {
    HELP,               // 444 at (122, 227): the help panel
    PRIVACY,            // 444 at (122, 311): message 526
    ACCOUNT,            // 413: the account page
    CARD,               // 521: the avatar's card page
    PHOTO_FOLDER,       // 485
    SKYPE_PICTURE,      // 522
    SKYPE_PICTURE_TOO,  // 530, drawn and answered with 522
    NONE,
};

struct ProfileLinkSpot {
    ProfileLink link;
    uint32_t textId;
    int32_t x;
    int32_t baseline;
};

constexpr int PROFILE_LINK_COUNT = 7;
// In the order a press tests them.
extern const ProfileLinkSpot PROFILE_LINKS[PROFILE_LINK_COUNT];

// Where a link whose text is `width` pixels wide lies: drawn as the login panel's links are.
LinkGeometry ProfileLinkGeometry(const ProfileLinkSpot& spot, int32_t width);
Rect ProfileLinkHover(const ProfileLinkSpot& spot, int32_t width);  // (x, y - 15, x + width, y + 5)
Rect ProfileLinkClick(const ProfileLinkSpot& spot, int32_t width);  // (x, y - 16, x + width, y + 7)

// The first link (in press order) whose click rectangle holds the point; widthOf gives a
// text's width.
ProfileLink ProfileLinkAt(int32_t x, int32_t y, const std::function<int32_t(uint32_t textId)>& widthOf);
// Whether the link is drawn red: the mouse in its hover rectangle, or for the two
// Skype-picture links, in either one's.
bool ProfileLinkHot(ProfileLink link, int32_t mouseX, int32_t mouseY,
                    const std::function<int32_t(uint32_t textId)>& widthOf);

// The tooltip's box for a text `width` wide in a font of `size` pixels with the cursor at
// (x, y): 10 pixels right of and below the cursor, moved left or up to stay 14 pixels
// inside the client area when it would come nearer than 10 (right) or 18 (bottom).
Rect ProfileTooltipBox(int32_t x, int32_t y, int32_t width, int32_t size, int32_t clientWidth,
                       int32_t clientHeight);

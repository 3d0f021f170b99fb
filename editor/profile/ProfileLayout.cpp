// The profile panel's link table and tooltip placement.
#include "editor/profile/ProfileLayout.h"

// Holds the places of the profile panel's links and works out which link a point hits, which are
// drawn red and where the tooltip goes. Text widths come from the caller through widthOf, so the
// rectangles fit the text as it is measured at that moment. ProfileLinkAt stops at the first row
// that matches, which makes the row order the precedence.
const ProfileLinkSpot PROFILE_LINKS[PROFILE_LINK_COUNT] = {
    {ProfileLink::HELP, 444, 122, 227},
    {ProfileLink::ACCOUNT, 413, 122, 395},
    {ProfileLink::PRIVACY, 444, 122, 311},
    {ProfileLink::CARD, 521, 124, 475},
    {ProfileLink::PHOTO_FOLDER, 485, 337, 306},
    {ProfileLink::SKYPE_PICTURE, 522, 440, 191},
    {ProfileLink::SKYPE_PICTURE_TOO, 530, 440, 211},
};

LinkGeometry ProfileLinkGeometry(const ProfileLinkSpot& spot, int32_t width) {
    return LinkAt(LinkStyle::LOGIN, spot.x, spot.baseline, width);
}

Rect ProfileLinkHover(const ProfileLinkSpot& spot, int32_t width) { return ProfileLinkGeometry(spot, width).hover; }

Rect ProfileLinkClick(const ProfileLinkSpot& spot, int32_t width) { return ProfileLinkGeometry(spot, width).click; }

ProfileLink ProfileLinkAt(int32_t x, int32_t y, const std::function<int32_t(uint32_t)>& widthOf) {
    for (const ProfileLinkSpot& spot : PROFILE_LINKS)
        if (ProfileLinkClick(spot, widthOf(spot.textId)).Contains(x, y)) return spot.link;
    return ProfileLink::NONE;
}

bool ProfileLinkHot(ProfileLink link, int32_t mouseX, int32_t mouseY,
                    const std::function<int32_t(uint32_t)>& widthOf) {
    auto isSkype = [](ProfileLink l) {
        return l == ProfileLink::SKYPE_PICTURE || l == ProfileLink::SKYPE_PICTURE_TOO;
    };
    for (const ProfileLinkSpot& spot : PROFILE_LINKS) {
        // Asked about either picture link, both of their rows are tested, so the two turn red
        // together.
        const bool same = spot.link == link || (isSkype(link) && isSkype(spot.link));
        if (same && ProfileLinkHover(spot, widthOf(spot.textId)).Contains(mouseX, mouseY)) return true;
    }
    return false;
}

Rect ProfileTooltipBox(int32_t x, int32_t y, int32_t width, int32_t size, int32_t clientWidth,
                       int32_t clientHeight) {
    // With a client width of 800 and a text 100 wide, x = 600 gives dx = 10 and a box from 610 to
    // 716; x = 700 gives 790 < 806, so dx = -14 and a box from 686 to 792.
    const int32_t dx = clientWidth - 10 < x + width + 6 ? clientWidth - x - width - 14 : 10;
    const int32_t dy = clientHeight - 18 < y + size + 6 ? clientHeight - size - y - 14 : 10;
    return Rect{x + dx, y + dy, x + width + 6 + dx, y + size + 6 + dy};
}

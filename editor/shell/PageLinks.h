// The service's web pages that the editor opens and the geometry of the links that open them
// in the small panels: where a link is hovered and clicked and where it is underlined.
// Platform-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/render/Rect.h"

constexpr uint32_t LINK_COLOUR = 0xFF0000FFu;        // blue
constexpr uint32_t LINK_HOVER_COLOUR = 0xFFFF0000u;  // red while the mouse is over it
// The longest registration address taken from the registry value regurl, its NUL included.
constexpr size_t REGISTRATION_ADDRESS_BYTES = 200;

// The pages, each the web site's base address followed by its query.
namespace WebPages {
std::string Search(const std::string& base);            // ?c=search&type=0
std::string Help(const std::string& base);              // ?c=help
std::string HelpView(const std::string& base);          // ?c=helpview&hid=67
std::string Registration(const std::string& base);      // ?c=reg
std::string PasswordReset(const std::string& base);     // ?c=forgot&type=pwd
// The registration page: the registry's address when there is one and it is an http or
// https address that fits, else the web site's.
std::string RegistrationFrom(const std::optional<std::string>& registryAddress, const std::string& base);
}  // namespace WebPages

// The three panels draw their links a little differently.
enum class LinkStyle { ABOUT, HELP, LOGIN };

struct LinkGeometry {
    Rect hover;          // drawn red while the mouse is inside
    Rect click;          // a press inside opens the link; the pointing hand is shown
    int32_t underlineY;  // the line under the text, from x to x + width
};

// The link whose text starts at x on the baseline y and is `width` pixels wide.
LinkGeometry LinkAt(LinkStyle style, int32_t x, int32_t baseline, int32_t width);

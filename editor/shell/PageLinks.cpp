// Page addresses and link geometry.
#include "editor/shell/PageLinks.h"

#include "editor/shell/WebAddress.h"

namespace WebPages {

// Builds page addresses by appending a fixed query to the base address, and works out link
// rectangles from the text's position. The base is used as it is, with no separator added or
// checked.
std::string Search(const std::string& base) { return base + "?c=search&type=0"; }
std::string Help(const std::string& base) { return base + "?c=help"; }
std::string HelpView(const std::string& base) { return base + "?c=helpview&hid=67"; }
std::string Registration(const std::string& base) { return base + "?c=reg"; }
std::string PasswordReset(const std::string& base) { return base + "?c=forgot&type=pwd"; }

std::string RegistrationFrom(const std::optional<std::string>& registryAddress, const std::string& base) {
    // The constant counts the closing NUL, so 200 bytes allow 199 characters. A longer or
    // malformed registry value falls through to the web site's page.
    if (registryAddress && IsWebAddress(*registryAddress, REGISTRATION_ADDRESS_BYTES - 1)) return *registryAddress;
    return Registration(base);
}

}  // namespace WebPages

LinkGeometry LinkAt(LinkStyle style, int32_t x, int32_t baseline, int32_t width) {
    const int32_t right = x + width;
    switch (style) {
        case LinkStyle::ABOUT: {
            const Rect area{x, baseline - 14, right, baseline + 4};
            return LinkGeometry{area, area, baseline + 4};
        }
        case LinkStyle::HELP: {
            const Rect area{x, baseline - 15, right, baseline + 5};
            return LinkGeometry{area, area, baseline + 3};
        }
        case LinkStyle::LOGIN:
        default:
            // Here the click area is larger than the hover area: at baseline 100 hover spans 85 to
            // 105 and click 84 to 107, so a press at the very edge can open a link that is not
            // drawn red.
            return LinkGeometry{Rect{x, baseline - 15, right, baseline + 5}, Rect{x, baseline - 16, right, baseline + 7},
                                baseline + 3};
    }
}

// The texts a successful publish shows: the two HTML snippets that put the avatar on a web
// page, the avatar's page address from the reply checked against the web site and the card
// link made from it; and the account name as the account file holds it. Platform-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/strings/HtmlEscape.h"

// The account file's readers take names of at most 199 bytes.
constexpr size_t ACCOUNT_NAME_MAX_BYTES = 199;

// The text's UTF-8 bytes outside A-Z a-z 0-9 - . _ ~ as %XX (an unpaired surrogate as
// U+FFFD), so the text stays one part of an address.
std::string PercentEncoded(std::u16string_view text);

// <iframe src="<web>MiniPimlo/default_<user>.aspx" allowTransparency="true" width="182"
// height="331" frameborder="0" scrolling="no"></iframe>
std::u16string MiniPageSnippet(std::string_view webBase, std::u16string_view userName);
// <embed src="<api><user>/recent.pimlo" type="application/x-shockwave-flash"
// wmode="transparent" width="176" height="256"></embed>
std::u16string EmbedSnippet(std::string_view apiHost, std::u16string_view userName);

// The three numbers of an avatar's page address.
struct AvatarPage {
    int64_t avatarId = 0;
    int32_t second = 0;
    int32_t third = 0;
};

// The address read as exactly the web base (compared literally) followed by
// "?c=show&f=" and three numbers of decimal digits separated by commas, with nothing after the third;
// none when it is anything else or a number does not fit.
std::optional<AvatarPage> ParseAvatarPageAddress(std::string_view address, std::string_view webBase);
// The web base followed by "Validation/LoginToCard.aspx?fid=" and the avatar id.
std::string CardLinkOf(std::string_view webBase, int64_t avatarId);

// The longest start of the UTF-8 text of at most maxBytes bytes that ends on a character
// boundary.
std::string CutUtf8(std::string_view text, size_t maxBytes);

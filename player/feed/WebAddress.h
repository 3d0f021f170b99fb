// The one kind of address from outside that the player hands to the browser: an http or
// https address that goes as a single quoted argument.
#pragma once

#include <string>
#include <string_view>

constexpr size_t WEB_ADDRESS_MAX = 2048;

// "http://" or "https://" (in any letter case), at least one character more, at most
// WEB_ADDRESS_MAX characters, and no blank, control character or double quote.
bool IsWebAddress(std::u16string_view address);

// The address as one command-line argument in double quotes (it holds none itself).
std::u16string QuotedArgument(std::u16string_view address);

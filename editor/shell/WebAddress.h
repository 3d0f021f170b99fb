// The one kind of outside text the editor hands to another program: an http or https
// address, passed as a single quoted argument. Platform-free.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

constexpr size_t WEB_ADDRESS_MAX = 2048;

// "http://" or "https://" (in any letter case), at least one character more, at most
// maxLength characters, only printable ASCII and no blank or double quote.
bool IsWebAddress(std::string_view text, size_t maxLength = WEB_ADDRESS_MAX);
// The text without white space around it and without one pair of double quotes around
// that, when it is then a web address; empty otherwise.
std::string UnquotedWebAddress(std::string_view text, size_t maxLength = WEB_ADDRESS_MAX);
// A base address that paths are appended to (the web site, the API host): a web address
// ending in a slash, one added where it is missing; none when the text is no web address or
// the slash would take it past the limit.
std::optional<std::string> WebBaseAddress(std::string_view text);
// The address in double quotes (it holds none itself).
std::string QuotedArgument(std::string_view address);

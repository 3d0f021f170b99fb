// The whitelist sanitiser for the HTML of feed items on the local news page. What comes out is
// written anew from what was understood: only listed elements and attributes, every attribute
// value double-quoted and escaped, links and pictures only from http or https addresses, text
// with its markup characters escaped (a "<" whose markup never ends is text too), elements
// balanced. Scripts, styles, frames, objects, embeds, forms, comments and event attributes are
// dropped; the elements that carry scripts or styles are dropped with everything inside them.
#pragma once

#include <string>
#include <string_view>

// Nested elements beyond this depth are dropped (their text stays).
constexpr size_t MAX_SANITIZED_DEPTH = 64;

std::u16string SanitizeHtml(std::u16string_view html);

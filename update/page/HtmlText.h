// Text that goes into the local news page: escaping for element text and for double-quoted
// attribute values, character references decoded, and the web-address check of links.
#pragma once

#include <string>
#include <string_view>

// & < > " ' become references; NUL characters are dropped.
std::u16string EscapeHtmlText(std::u16string_view text);
// The same set, for a value written between double quotes.
std::u16string EscapeHtmlAttribute(std::u16string_view text);

// Decodes &amp; &lt; &gt; &quot; &apos; &nbsp; and numeric references (&#60; &#x3C;); any other
// "&" stays as it is. References to NUL, surrogates or beyond U+10FFFF become U+FFFD.
std::u16string DecodeCharacterReferences(std::u16string_view text);

// The address with blanks at both ends removed when it is an http or https address (scheme in
// any case) free of control characters, blanks inside and quotes; otherwise an empty text.
std::u16string WebAddressOrEmpty(std::u16string_view address);

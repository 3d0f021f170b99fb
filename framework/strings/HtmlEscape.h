// Escaping text for HTML: element text and attribute values in double quotes. Platform-free.
#pragma once

#include <string>
#include <string_view>

// & < > " ' as character references (&amp; &lt; &gt; &quot; &#39;); everything else as it is.
std::u16string HtmlEscaped(std::u16string_view text);

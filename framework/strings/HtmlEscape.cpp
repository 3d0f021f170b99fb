// The five character references of HTML text.
#include "framework/strings/HtmlEscape.h"

// Copies the text unit by unit in one pass, so the ampersands it writes are not escaped again,
// though a reference already in the input is: &amp; becomes &amp;amp;.
std::u16string HtmlEscaped(std::u16string_view text) {
    std::u16string out;
    // A lower bound only; each replacement makes the result longer.
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
            case u'&':
                out += u"&amp;";
                break;
            case u'<':
                out += u"&lt;";
                break;
            case u'>':
                out += u"&gt;";
                break;
            case u'"':
                out += u"&quot;";
                break;
            case u'\'':
                out += u"&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

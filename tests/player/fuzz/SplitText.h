// Cutting a fuzz input's text into its parts at a separator, for the player's harnesses.
#pragma once

#include <string>
#include <vector>

// The parts between the separators, empty ones included; one part when there is none.
template <typename Text>
std::vector<Text> SplitText(const Text& text, typename Text::value_type separator) {
    std::vector<Text> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != Text::npos; start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The action list of the chat page: every action of the catalogue, or those a keyword
// search finds; and the actions' names added to the chat dictionary as search keywords.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ChatDictionary;
class StringTable;

// Indexes 0 .. n - 1 of the catalogue's action table.
std::vector<int32_t> AllActionIndexes();
// The index of the first action with the key, -1 when there is none.
int32_t ActionIndexOfKey(int32_t key);
// The key of the action at a zero-based index, -1 when the index is outside the table.
int32_t ActionKeyAt(int32_t index);

// For each key the dictionary's search returns for `query` in `language`, in its order,
// the index of the first action with that key; keys without an action are skipped.
std::vector<int32_t> SearchActions(const ChatDictionary& dictionary, const std::u16string& query,
                                   int32_t language);

// Adds, for every action in table order, its five localised names (group 2 read in
// languages 0 to 4, lower-cased A to Z) to the keywords of its key, making the list when
// the dictionary has none. The table's language is as it was afterwards.
void AddActionNamesAsKeywords(ChatDictionary& dictionary, StringTable& strings);

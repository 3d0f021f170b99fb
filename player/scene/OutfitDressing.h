// Dressing the player's avatar from an outfit file: the named one under the Pimlo folder, or
// the default outfit pimlo.cfg in the program folder for anybody without a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "avatar/outfit/OutfitFiles.h"

class G_Actor;

// Undresses the actor and dresses it in the record's backdrops, body colour, items and
// accessory, as far as the catalogue knows them; `complete` false (a file shorter than a
// record) leaves it undressed. Then replays the base action facing `direction`.
void DressActor(G_Actor& actor, const OutfitRecord& record, bool complete, int32_t direction);

// Dresses the actor from programFolder\Pimlo\<name>.cfg, or from programFolder\pimlo.cfg when
// that file cannot be opened or name is not a plain file name (a handle from outside never
// leaves the Pimlo folder). False, with the actor unchanged, only when neither file opens.
bool LoadOutfitFile(G_Actor& actor, const std::u16string& programFolder, const std::u16string& name,
                    int32_t direction);

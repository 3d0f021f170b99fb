// The two process-wide caches of the editor's avatars: every catalogue picture that a body
// part uses is made into a texture and into recoloured pixels once per process, then taken
// from here by every actor and every action. Used from the UI thread only.
#pragma once

#include <cstdint>
#include <map>

#include "avatar/catalogue/ItemImage.h"
#include "framework/render/ImageRecord.h"

using ActorImageMap = std::map<int64_t, ImageRecord>;  // key -> record with its texture
using ActorPixelMap = std::map<int64_t, PixelImage>;   // key -> picture header and pixels

ActorImageMap& ActorImageCache();
ActorPixelMap& ActorPixelCache();

// The cached record of `key`, or else one made with MakeItemImage(key, 0, -1), kept when it
// got a texture. A record without a texture (nothing to make, or no renderer) is returned
// as made and not kept.
ImageRecord CachedBodyPartImage(int64_t key);
// The cached pixels of `key`, or else CopyItemPixels(key, 0, -1), kept when that worked.
// An empty picture (the same object every time) when there is nothing to copy.
const PixelImage& CachedBodyPartPixels(int64_t key);

// Releases every cached texture and empties both caches: at the host's shutdown, before
// the renderer goes, or when another catalogue is loaded. No actor may still hold frames
// then (its body parts point into the caches).
void ReleaseActorImageCaches();

// The empty picture that stands for one that could not be made.
const PixelImage& EmptyPixelImage();

// The editor's shared picture caches.
#include "avatar/actor/ActorImageCache.h"

// The map is built on the first call and shared by the whole process; UI-thread use is what makes
// it sound without a lock.
ActorImageMap& ActorImageCache() {
    static ActorImageMap cache;
    return cache;
}

ActorPixelMap& ActorPixelCache() {
    static ActorPixelMap cache;
    return cache;
}

const PixelImage& EmptyPixelImage() {
    static const PixelImage empty;
    return empty;
}

// The record is returned by value but its texture still belongs to the cache, so callers must not
// release it. A key that got no texture is made again on the next call.
ImageRecord CachedBodyPartImage(int64_t key) {
    ActorImageMap& cache = ActorImageCache();
    const auto found = cache.find(key);
    if (found != cache.end() && found->second.texture != 0) return found->second;
    ImageRecord made = MakeItemImage(key, 0, -1);
    if (made.texture != 0) cache[key] = made;
    return made;
}

// A map keeps its nodes in place, so the returned reference survives later insertions and ends
// only with ReleaseActorImageCaches.
const PixelImage& CachedBodyPartPixels(int64_t key) {
    ActorPixelMap& cache = ActorPixelCache();
    const auto found = cache.find(key);
    if (found != cache.end() && !found->second.pixels.empty()) return found->second;
    PixelImage copy;
    if (!CopyItemPixels(key, 0, -1, copy)) return EmptyPixelImage();
    return cache[key] = std::move(copy);
}

void ReleaseActorImageCaches() {
    for (auto& entry : ActorImageCache()) ReleaseImageTexture(&entry.second.texture);
    ActorImageCache().clear();
    ActorPixelCache().clear();
}

// The pixel loops. Pixels are read as little-endian 32-bit words: blue in the low byte,
// alpha in the high byte. With SSE2 the blend runs four pixels at a time; x / 255 for x up
// to 255 x 255 is (x + 1 + (x >> 8)) >> 8 exactly, which fits 16-bit lanes.
#include "avatar/catalogue/Compositing.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the pixel loops read pixels as little-endian words"
#endif

namespace {

constexpr uint32_t ALPHA_MASK = 0xFF000000u;
constexpr uint32_t COLOUR_MASK = 0x00FFFFFFu;

inline uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// The pixel with its key grey replaced, if it is one.
inline uint32_t Recoloured(uint32_t v, const GreyMap& map) {
    const uint32_t rgb = v & COLOUR_MASK;
    for (int g = 0; g < KEY_GREY_COUNT; ++g)
        if (rgb == map.grey[g]) return (v & ALPHA_MASK) | map.colour[g];
    return v;
}

inline uint32_t Blend(uint32_t p, uint32_t q) {
    const uint32_t a = p >> 24, keep = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t x = ((p >> shift) & 0xFFu) * a + ((q >> shift) & 0xFFu) * keep;
        out |= ((x + 1 + (x >> 8)) >> 8) << shift;
    }
    return out;
}

inline uint32_t BlendPixel(uint32_t p, uint32_t q, bool skipTransparent) {
    if ((p & ALPHA_MASK) == 0 && (skipTransparent || (q & ALPHA_MASK) != 0)) return q;
    if ((q & ALPHA_MASK) == 0 || (p & ALPHA_MASK) == ALPHA_MASK) return p;  // alpha 255 blends to p
    return Blend(p, q);
}

// The rows and columns of the picture that land inside the canvas, found once.
struct Span {
    int32_t r0, r1, c0, c1;
    int64_t rowBase;  // canvas row of picture row 0
};
bool Clip(const PictureView& pic, Span& s) {
    s.rowBase = int64_t{COMPOSE_SIDE} - pic.height - pic.offsetY;
    s.r0 = static_cast<int32_t>(std::clamp<int64_t>(-s.rowBase, 0, pic.height));
    s.r1 = static_cast<int32_t>(std::clamp<int64_t>(COMPOSE_SIDE - s.rowBase, 0, pic.height));
    s.c0 = static_cast<int32_t>(std::clamp<int64_t>(-int64_t{pic.offsetX}, 0, pic.width));
    s.c1 = static_cast<int32_t>(std::clamp<int64_t>(COMPOSE_SIDE - int64_t{pic.offsetX}, 0, pic.width));
    return s.r0 < s.r1 && s.c0 < s.c1;
}

#if defined(__SSE2__)
// Four pixels: blended, copied onto transparent canvas pixels, left alone where transparent.
inline __m128i Blend4(__m128i p, __m128i q, bool skipTransparent) {
    const __m128i zero = _mm_setzero_si128();
    // Four opaque pixels blend to themselves.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(p, _mm_set1_epi32(0x00FFFFFF)), _mm_set1_epi32(-1))) == 0xFFFF)
        return p;
    const __m128i all255 = _mm_set1_epi16(255);
    const __m128i one = _mm_set1_epi16(1);
    auto half = [&](__m128i p8, __m128i q8) {
        __m128i a = _mm_shufflelo_epi16(p8, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(p8, a), _mm_mullo_epi16(q8, _mm_sub_epi16(all255, a)));
        x = _mm_add_epi16(x, _mm_add_epi16(one, _mm_srli_epi16(x, 8)));
        return _mm_srli_epi16(x, 8);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero));
    __m128i out = _mm_packus_epi16(lo, hi);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(ALPHA_MASK));
    const __m128i qClear = _mm_cmpeq_epi32(_mm_and_si128(q, alphaMask), zero);
    const __m128i pClear = _mm_cmpeq_epi32(_mm_and_si128(p, alphaMask), zero);
    out = _mm_or_si128(_mm_and_si128(qClear, p), _mm_andnot_si128(qClear, out));
    // A transparent source pixel leaves its target as it is (unless it was copied above).
    const __m128i keep = skipTransparent ? pClear : _mm_andnot_si128(qClear, pClear);
    return _mm_or_si128(_mm_and_si128(keep, q), _mm_andnot_si128(keep, out));
}

// The grey map as vectors, made once per picture: each key grey, and what turns it into its
// colour (grey XOR colour, so that a matching pixel XOR it is the colour with its alpha).
struct GreyVectors {
    __m128i grey[KEY_GREY_COUNT];
    __m128i flip[KEY_GREY_COUNT];
};

GreyVectors MakeGreyVectors(const GreyMap& map) {
    GreyVectors v;
    for (int g = 0; g < KEY_GREY_COUNT; ++g) {
        v.grey[g] = _mm_set1_epi32(static_cast<int>(map.grey[g]));
        v.flip[g] = _mm_set1_epi32(static_cast<int>((map.grey[g] ^ map.colour[g]) & COLOUR_MASK));
    }
    return v;
}

// Four pixels with their key greys replaced (at most one grey matches a pixel).
inline __m128i Recoloured4(__m128i v, const GreyVectors& g) {
    const __m128i rgb = _mm_and_si128(v, _mm_set1_epi32(static_cast<int>(COLOUR_MASK)));
    __m128i flip = _mm_setzero_si128();
    for (int k = 0; k < KEY_GREY_COUNT; ++k) flip = _mm_or_si128(flip, _mm_and_si128(_mm_cmpeq_epi32(rgb, g.grey[k]), g.flip[k]));
    return _mm_xor_si128(v, flip);
}

// Which of four pixels have alpha 0.
inline __m128i ClearMask(__m128i v) {
    return _mm_cmpeq_epi32(_mm_and_si128(v, _mm_set1_epi32(static_cast<int>(ALPHA_MASK))), _mm_setzero_si128());
}

// Four pixels recoloured into the canvas where their alpha is not 0; false when all four
// are transparent (nothing to write).
inline void Recolour4(__m128i v, uint8_t* target, const GreyVectors& g) {
    const __m128i clear = ClearMask(v);
    const int clearBits = _mm_movemask_epi8(clear);
    if (clearBits == 0xFFFF) return;
    __m128i out = Recoloured4(v, g);
    __m128i* d = reinterpret_cast<__m128i*>(target);
    if (clearBits != 0) out = _mm_or_si128(_mm_and_si128(clear, _mm_loadu_si128(d)), _mm_andnot_si128(clear, out));
    _mm_storeu_si128(d, out);
}

// The first m (1..3) of four pixels, the others made transparent.
inline __m128i FirstPixels(__m128i v, int32_t m) {
    alignas(16) static const int32_t LANES[4][4] = {{0, 0, 0, 0}, {-1, 0, 0, 0}, {-1, -1, 0, 0}, {-1, -1, -1, 0}};
    return _mm_and_si128(v, _mm_load_si128(reinterpret_cast<const __m128i*>(LANES[m])));
}

inline bool AllClear(__m128i v) {
    const __m128i alpha = _mm_and_si128(v, _mm_set1_epi32(static_cast<int>(ALPHA_MASK)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF;
}
#endif

}  // namespace

void BuildGreyMap(const PaletteRecord& record, const uint8_t* keyGreys, GreyMap& map) {
    for (int g = 0; g < KEY_GREY_COUNT; ++g) {
        bool earlier = false;
        for (int e = 0; e < g; ++e) earlier |= keyGreys[e] == keyGreys[g];
        const PaletteColour& c = record.colours[g];
        map.grey[g] = earlier ? GreyMap::NO_GREY : keyGreys[g] * 0x010101u;
        map.colour[g] = (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue;
    }
}

void RecolourPixels(uint8_t* pixels, size_t count, const GreyMap& map) {
    size_t i = 0;
#if defined(__SSE2__)
    const GreyVectors greys = MakeGreyVectors(map);
    for (; i + 4 <= count; i += 4, pixels += 16) {
        __m128i* p = reinterpret_cast<__m128i*>(pixels);
        _mm_storeu_si128(p, Recoloured4(_mm_loadu_si128(p), greys));
    }
#endif
    for (; i < count; ++i, pixels += 4) Store(pixels, Recoloured(Load(pixels), map));
}

void DrawRecoloured(uint8_t* canvas, const PictureView& pic, const GreyMap& map) {
    Span s;
    if (!Clip(pic, s)) return;
    const size_t rowBytes = static_cast<size_t>(pic.width) * 4;
    const int32_t n = s.c1 - s.c0;
#if defined(__SSE2__)
    const GreyVectors greys = MakeGreyVectors(map);
    const uint8_t* pictureEnd = pic.pixels + rowBytes * static_cast<size_t>(pic.height);
    const uint8_t* canvasEnd = canvas + COMPOSE_SIDE * COMPOSE_SIDE * 4;
#endif
    for (int32_t r = s.r0; r < s.r1; ++r) {
        const uint8_t* src = pic.pixels + r * rowBytes + static_cast<size_t>(s.c0) * 4;
        uint8_t* dst = canvas + static_cast<size_t>((s.rowBase + r) * COMPOSE_SIDE + pic.offsetX + s.c0) * 4;
        int32_t i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4)
            Recolour4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4)), dst + i * 4, greys);
        // The last one to three pixels as four, where the four can be read on both sides;
        // the pixels past the row are made transparent, so their canvas pixels stay.
        if (i < n && src + i * 4 + 16 <= pictureEnd && dst + i * 4 + 16 <= canvasEnd) {
            Recolour4(FirstPixels(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4)), n - i), dst + i * 4,
                      greys);
            i = n;
        }
#endif
        for (; i < n; ++i) {
            const uint32_t v = Load(src + i * 4);
            if (v & ALPHA_MASK) Store(dst + i * 4, Recoloured(v, map));
        }
    }
}

namespace {

// BlendRow; with skipTransparent the last pixels of a row may go as four where the four can
// be read at both sides (srcEnd, dstEnd), the pixels past the row made transparent.
void BlendRowWithin(uint8_t* dst, const uint8_t* src, int32_t n, bool skipTransparent, const uint8_t* srcEnd,
                    const uint8_t* dstEnd) {
    int32_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
        if (skipTransparent && AllClear(p)) continue;
        __m128i* d = reinterpret_cast<__m128i*>(dst + i * 4);
        _mm_storeu_si128(d, Blend4(p, _mm_loadu_si128(d), skipTransparent));
    }
    if (skipTransparent && i < n && src + i * 4 + 16 <= srcEnd && dst + i * 4 + 16 <= dstEnd) {
        const __m128i p = FirstPixels(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4)), n - i);
        __m128i* d = reinterpret_cast<__m128i*>(dst + i * 4);
        if (!AllClear(p)) _mm_storeu_si128(d, Blend4(p, _mm_loadu_si128(d), true));
        i = n;
    }
#else
    (void)srcEnd, (void)dstEnd;
#endif
    for (; i < n; ++i) Store(dst + i * 4, BlendPixel(Load(src + i * 4), Load(dst + i * 4), skipTransparent));
}

}  // namespace

void BlendRow(uint8_t* dst, const uint8_t* src, int32_t n, bool skipTransparent) {
    BlendRowWithin(dst, src, n, skipTransparent, nullptr, nullptr);
}

void DrawBlended(uint8_t* canvas, const PictureView& pic) {
    Span s;
    if (!Clip(pic, s)) return;
    const size_t rowBytes = static_cast<size_t>(pic.width) * 4;
    const uint8_t* pictureEnd = pic.pixels + rowBytes * static_cast<size_t>(pic.height);
    const uint8_t* canvasEnd = canvas + COMPOSE_SIDE * COMPOSE_SIDE * 4;
    for (int32_t r = s.r0; r < s.r1; ++r)
        BlendRowWithin(canvas + static_cast<size_t>((s.rowBase + r) * COMPOSE_SIDE + pic.offsetX + s.c0) * 4,
                       pic.pixels + r * rowBytes + static_cast<size_t>(s.c0) * 4, s.c1 - s.c0, true, pictureEnd,
                       canvasEnd);
}

/*
 * Blends 32-bit ARGB pixels in two ways: an approximation with shifts for an untinted blend, and
 * truncating divisions by 255 for the rest. Handles says whether a blend mode is supported and
 * whether Rows matched SDL's own blitter bit for bit in a comparison made once, so it is to be
 * asked before Rows is used. With SSE2, Rows takes four pixels at a time and finishes a row
 * singly, so the two versions of each formula must agree exactly.
 */
#include "platform/sdl/PixelBlend.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sdl {
namespace {

uint32_t Div255(uint32_t v) { return v / 255; }

// SDL's fast path for a plain blend: a see-through pixel leaves the target, an opaque one
// replaces it; otherwise each channel is (source * alpha >> 8) + (target * (255 - alpha) >> 8),
// the alpha channel's source taken times 255.
uint32_t PlainPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t weight = shift == 24 ? 255 : a;
        // With alpha 128, a source channel of 200 over 100 gives (25600 >> 8) + (12700 >> 8) = 100
        // + 49 = 149. Over an opaque target the alpha becomes 127 + 126 = 253, not 255, and that
        // loss is part of the result to reproduce.
        const uint32_t v = ((((s >> shift) & 255) * weight) >> 8) + ((((d >> shift) & 255) * (255 - a)) >> 8);
        out |= std::min(v, 255u) << shift;
    }
    return out;
}

// The exact way: the source tinted, faded and weighted by its alpha, then blended (or added:
// the target keeps its alpha), every product divided by 255 and truncated.
uint32_t ExactPixel(uint32_t s, uint32_t d, bool add, Color tint) {
    uint32_t sa = Div255((s >> 24) * tint.a);
    // Blue first, because it is the lowest byte of an ARGB8888 pixel and c counts up from there.
    const uint32_t mod[3] = {tint.b, tint.g, tint.r};
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        // Tint and alpha are divided out separately, and merging the two truncations could change
        // the result. Source alpha 200 faded by 128 gives sa = 100; a channel of 180 with tint 255
        // stays 180 and then becomes 18000 / 255 = 70.
        const uint32_t sc = Div255(Div255(((s >> (8 * c)) & 255) * mod[c]) * sa);
        const uint32_t dc = (d >> (8 * c)) & 255;
        // Only adding needs the cap: in a blend sc is at most sa and the target's share at most
        // 255 - sa. Continuing with sc = 70 and sa = 100, a target of 50 gives 30 + 70 = 100
        // blended, or 120 added.
        out |= (add ? std::min(sc + dc, 255u) : Div255(dc * (255 - sa)) + sc) << (8 * c);
    }
    const uint32_t da = d >> 24;
    return out | (add ? da : Div255(da * (255 - sa)) + sa) << 24;
}

#if defined(__SSE2__)
// floor(v / 255) of each 16-bit lane (v at most 255 * 255).
inline __m128i Div255(__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

// Each pixel's alpha (the top byte of its 32 bits) in all four 16-bit lanes of its half.
inline __m128i Spread(__m128i alpha32) { return _mm_or_si128(alpha32, _mm_slli_epi32(alpha32, 16)); }

// Blends two pixels widened to 16-bit lanes, with a16 holding each pixel's alpha in all four of
// its lanes. OR with 255 turns the alpha lane's weight into 255, and XOR with 255 gives 255 - a. A
// product is at most 65025, so the low 16 bits hold it whole.
inline __m128i PlainHalf(__m128i s16, __m128i d16, __m128i a16) {
    const __m128i weight = _mm_or_si128(a16, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i rest = _mm_xor_si128(a16, _mm_set1_epi16(255));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, weight), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, rest), 8));
}

// Computes the mix for all four pixels, then picks by mask. Opaque and see-through pixels must
// bypass the mix, since its shift would lower them: 255 * 255 >> 8 is 254.
inline __m128i PlainFour(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a32 = _mm_srli_epi32(s, 24);
    const __m128i lo = PlainHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), Spread(_mm_unpacklo_epi32(a32, a32)));
    const __m128i hi = PlainHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), Spread(_mm_unpackhi_epi32(a32, a32)));
    const __m128i mixed = _mm_packus_epi16(lo, hi);
    const __m128i opaque = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
    const __m128i clear = _mm_cmpeq_epi32(a32, zero);
    const __m128i kept = _mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d));
    return _mm_or_si128(kept, _mm_andnot_si128(_mm_or_si128(opaque, clear), mixed));
}

// The vector form of ExactPixel for two pixels. The modulation's alpha lane fades the source alpha
// in the same multiply that tints the colours, so the faded alpha is then copied out of lane 3 of
// each pixel.
inline __m128i ExactHalf(__m128i s16, __m128i d16, __m128i mod16, bool add) {
    const __m128i tinted = Div255(_mm_mullo_epi16(s16, mod16));
    // The faded alpha, in every lane; the alpha lane itself is weighted by 255 (kept).
    const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i weight = _mm_or_si128(_mm_andnot_si128(alphaLane, a16), _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
    const __m128i source = Div255(_mm_mullo_epi16(tinted, weight));
    // Clearing the source's alpha lane keeps the target's alpha. Colour sums can reach 510 here,
    // and the caller's saturating pack caps them at 255.
    if (add) return _mm_add_epi16(_mm_andnot_si128(alphaLane, source), d16);
    const __m128i rest = _mm_xor_si128(a16, _mm_set1_epi16(255));
    return _mm_add_epi16(Div255(_mm_mullo_epi16(d16, rest)), source);
}
#endif

}  // namespace

// A tint, a fade or an add of any colour takes the exact way instead.
bool PixelBlend::Plain(SDL_BlendMode blend, Color tint) {
    return blend == SDL_BLENDMODE_BLEND && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
}

bool PixelBlend::MatchesSdl() {
    // Every alpha against targets of every kind, through SDL and through Rows, for the plain
    // blend, a tinted faded blend and a tinted add.
    constexpr int kW = 16, kH = 256;
    std::vector<uint32_t> src(kW * kH), dst(kW * kH);
    uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Row y has alpha y throughout, so the 256 rows cover every alpha, with pseudo-random
            // colours.
            src[static_cast<std::size_t>(y * kW + x)] = static_cast<uint32_t>(y) << 24 | (next() >> 8);
            // Every eighth column gets an opaque target; the others get whatever alpha comes up.
            dst[static_cast<std::size_t>(y * kW + x)] = x % 8 == 0 ? (next() | 0xFF000000u) : next();
        }
    const struct {
        SDL_BlendMode blend;
        Color tint;
    } probes[] = {{SDL_BLENDMODE_BLEND, {255, 255, 255, 255}},
                  {SDL_BLENDMODE_BLEND, {201, 37, 255, 143}},
                  {SDL_BLENDMODE_ADD, {90, 255, 222, 201}}};
    for (const auto& p : probes) {
        // Both sides start from the same target pixels, and the surfaces below wrap these vectors
        // without owning them.
        std::vector<uint32_t> sdl = dst, ours = dst;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(sdl.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
        bool blitted = s != nullptr && d != nullptr;
        if (blitted) {
            SDL_SetSurfaceBlendMode(s, p.blend);
            SDL_SetSurfaceColorMod(s, p.tint.r, p.tint.g, p.tint.b);
            SDL_SetSurfaceAlphaMod(s, p.tint.a);
            blitted = SDL_BlitSurface(s, nullptr, d, nullptr) == 0;
        }
        SDL_FreeSurface(s);
        SDL_FreeSurface(d);
        Rows(src.data(), kW * 4, ours.data(), kW * 4, kW, kH, p.blend, p.tint);
        // A surface or blit that failed counts as a mismatch, so Handles then refuses.
        if (!blitted || sdl != ours) return false;
    }
    return true;
}

bool PixelBlend::Handles(SDL_BlendMode blend, Color tint) {
    (void)tint;
    if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
    // Runs on the first call with a supported mode, and the answer is kept for the rest of the
    // process.
    static const bool matches = MatchesSdl();
    return matches;
}

void PixelBlend::Rows(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h, SDL_BlendMode blend,
                      Color tint) {
    const bool plain = Plain(blend, tint), add = blend == SDL_BLENDMODE_ADD;
#if defined(__SSE2__)
    // Lanes are listed from the highest down, so each pixel's lanes run blue, green, red, alpha
    // from the bottom, as the unpacked bytes do.
    const __m128i mod16 = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int y = 0; y < h; ++y) {
        // Pitches count bytes, so the row offset is applied to a byte pointer.
        const auto* s = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src) + static_cast<std::ptrdiff_t>(y) * srcPitch);
        auto* d = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + static_cast<std::ptrdiff_t>(y) * dstPitch);
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= w; x += 4) {
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            if (plain) {
                // Runs of see-through and opaque pixels are common in art: no arithmetic for them.
                const __m128i a32 = _mm_srli_epi32(sv, 24);
                const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a32, zero));
                // All four are see-through, so the target is neither read nor written.
                if (clear == 0xFFFF) continue;
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(a32, _mm_set1_epi32(255))) == 0xFFFF) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
                    continue;
                }
                const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), PlainFour(sv, dv));
            } else {
                const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
                const __m128i lo = ExactHalf(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), mod16, add);
                const __m128i hi = ExactHalf(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), mod16, add);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
            }
        }
#endif
        // Finishes what the groups of four left, or does the whole row without SSE2: at width 7,
        // pixels 4 to 6 come here.
        for (; x < w; ++x) d[x] = plain ? PlainPixel(s[x], d[x]) : ExactPixel(s[x], d[x], add, tint);
    }
}

}  // namespace platform::sdl

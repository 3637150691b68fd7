#include "platform/sdl/LinearStretch.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sdl {
namespace {

constexpr int kFracBits = 7;
constexpr int kOne = 1 << kFracBits;

// Where a stretched pixel samples the source along one side: the first of the two source pixels
// it mixes and the weight of the second (0..kOne).
struct Sample {
    int index = 0;
    int frac = 0;
};

// The positions are 16.16 fixed point: the step is the source side over the stretched side, and
// the first centre is half a step less half a source pixel. Positions before the first source
// pixel's centre take the first pixel, those past the last but one take the last.
class Axis {
public:
    Axis(int srcSide, int wholeSide) : src_(srcSide) {
        step_ = static_cast<int>((static_cast<uint32_t>(srcSide) << 16) / static_cast<uint32_t>(wholeSide));
        const int64_t half = (static_cast<int64_t>(step_) * 0x8000 + 0x8000) >> 16;
        start_ = static_cast<int>(half) - 0x8000;
    }
    // Along a row the last source pixel is reached as the second of the last pair at full weight;
    // down a column it is taken alone (both rows the same).
    Sample Column(int i) const {
        const int fp = start_ + i * step_;
        if (fp < 0) return {0, 0};
        const int index = static_cast<int>(static_cast<uint32_t>(fp) >> 16);
        if (index > src_ - 2) return {src_ - 2, kOne};
        return {index, (fp >> (16 - kFracBits)) & (kOne - 1)};
    }
    // For a row: the first source row, whether the second is the next one, and its weight.
    Sample Row(int i, bool* next) const {
        const int fp = start_ + i * step_;
        *next = false;
        if (fp < 0) return {0, 0};
        const int index = static_cast<int>(static_cast<uint32_t>(fp) >> 16);
        if (index > src_ - 2) return {src_ - 1, 0};
        *next = true;
        return {index, (fp >> (16 - kFracBits)) & (kOne - 1)};
    }

private:
    int src_;
    int step_ = 0, start_ = 0;
};

// Down the column first at the row weight, then along the row at the column weight, with one
// truncation of the 14-bit product at the end.
[[maybe_unused]] inline uint32_t Mix(const uint32_t* top, const uint32_t* bottom, int rowFrac, int colFrac) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t left = ((top[0] >> shift) & 0xFF) * static_cast<uint32_t>(kOne - rowFrac) +
                              ((bottom[0] >> shift) & 0xFF) * static_cast<uint32_t>(rowFrac);
        const uint32_t right = ((top[1] >> shift) & 0xFF) * static_cast<uint32_t>(kOne - rowFrac) +
                               ((bottom[1] >> shift) & 0xFF) * static_cast<uint32_t>(rowFrac);
        const uint32_t v = (left * static_cast<uint32_t>(kOne - colFrac) + right * static_cast<uint32_t>(colFrac)) >> (2 * kFracBits);
        out |= std::min(v, 255u) << shift;
    }
    return out;
}

}  // namespace

bool LinearStretch::Handles(int srcW, int srcH, int wholeW, int wholeH) {
    // Sides past 32767 would overflow the 16.16 positions.
    return srcW >= 2 && srcH >= 2 && wholeW >= 1 && wholeH >= 1 && srcW < 32768 && srcH < 32768 && wholeW < 32768 &&
           wholeH < 32768;
}

void LinearStretch::Window(const uint32_t* src, int srcW, int srcH, int srcPitch, int wholeW, int wholeH,
                           const SDL_Rect& window, uint32_t* dst, int dstPitch) {
    if (!Handles(srcW, srcH, wholeW, wholeH) || window.w <= 0 || window.h <= 0) return;
    const Axis across(srcW, wholeW), down(srcH, wholeH);
    std::vector<int> columns(static_cast<std::size_t>(window.w));
#if defined(__SSE2__)
    // Per column: the pair's two weights side by side, as the multiply-add takes them.
    std::vector<int32_t> weights(static_cast<std::size_t>(window.w));
#else
    std::vector<int> fracs(static_cast<std::size_t>(window.w));
#endif
    for (int x = 0; x < window.w; ++x) {
        const Sample s = across.Column(window.x + x);
        columns[static_cast<std::size_t>(x)] = s.index;
#if defined(__SSE2__)
        weights[static_cast<std::size_t>(x)] = static_cast<int32_t>(static_cast<uint32_t>(s.frac) << 16 | static_cast<uint32_t>(kOne - s.frac));
#else
        fracs[static_cast<std::size_t>(x)] = s.frac;
#endif
    }
#if defined(__SSE2__)
    // Each row is mixed down first, once per source column the window reads (the columns only grow
    // along the row), then along: the same sums as mixing each pixel's pair on its own.
    const int first = columns.front(), count = columns.back() + 2 - first;
    std::vector<uint64_t> mixedRow(static_cast<std::size_t>(count) + 1);  // four 16-bit channels a column
    uint64_t* mixed = mixedRow.data();
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int y = 0; y < window.h; ++y) {
        bool next = false;
        const Sample r = down.Row(window.y + y, &next);
        const auto* top = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src) +
                                                            static_cast<std::ptrdiff_t>(r.index) * srcPitch);
        const uint32_t* bottom = next ? reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(top) + srcPitch) : top;
        auto* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + static_cast<std::ptrdiff_t>(y) * dstPitch);
#if defined(__SSE2__)
        const __m128i topWeight = _mm_set1_epi16(static_cast<short>(kOne - r.frac));
        const __m128i bottomWeight = _mm_set1_epi16(static_cast<short>(r.frac));
        const uint32_t* t = top + first;
        const uint32_t* b = bottom + first;
        int c = 0;
        for (; c + 2 <= count; c += 2) {
            const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + c)), zero);
            const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + c)), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + c),
                             _mm_add_epi16(_mm_mullo_epi16(a, topWeight), _mm_mullo_epi16(d, bottomWeight)));
        }
        if (c < count) {
            const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(t[c])), zero);
            const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(b[c])), zero);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(mixed + c),
                             _mm_add_epi16(_mm_mullo_epi16(a, topWeight), _mm_mullo_epi16(d, bottomWeight)));
        }
        // Along the row, two pixels at a time: each pixel's left and right columns' channels paired
        // up and weighted in one multiply-add, then truncated.
        const auto along = [&](int x) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + (columns[static_cast<std::size_t>(x)] - first)));
            const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
            return _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(weights[static_cast<std::size_t>(x)])), 2 * kFracBits);
        };
        int x = 0;
        for (; x + 2 <= window.w; x += 2) {
            const __m128i words = _mm_packs_epi32(along(x), along(x + 1));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(words, zero));
        }
        if (x < window.w) {
            const __m128i words = _mm_packs_epi32(along(x), zero);
            out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, zero)));
        }
#else
        for (int x = 0; x < window.w; ++x) {
            const int c = columns[static_cast<std::size_t>(x)];
            out[x] = Mix(top + c, bottom + c, r.frac, fracs[static_cast<std::size_t>(x)]);
        }
#endif
    }
}

}  // namespace platform::sdl

// Decoding tables built once per process from the standard's data: Huffman lookup tables,
// requantisation powers, transform windows and the synthesis window.
#pragma once

#include <cstdint>

// The transform loops are written to vectorise; on x86-64 they are compiled twice, for AVX2
// and for the baseline, and the loader picks the variant the processor runs. Sanitizer and
// coverage builds take the baseline only: the loader runs a clone's resolver while it still
// relocates the library, before the instrumentation's hooks can be called. GCC names such a
// build with __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer) || __has_feature(coverage_sanitizer)
#define CVN_MPEG_INSTRUMENTED 1
#endif
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(CVN_MPEG_INSTRUMENTED) && !defined(CVN_MPEG_NO_CLONES)
#define MPEG_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MPEG_VECTOR_CLONES
#endif

namespace mpeg {

// A Huffman lookup table: the first kPrimaryBits bits index the primary part; a link entry
// names a secondary part indexed by the following bits. Leaf: length | x << 8 | y << 12
// (count1 tables: the four values v, w, x, y in bits 8..11, v highest).
struct HuffTable {
    const uint32_t* lut = nullptr;  // nullptr: table 0 (all zero) or an unused table number
    int primaryBits = 0;
    int linbits = 0;
};
inline constexpr uint32_t kHuffLink = 0x80000000u;

struct Tables {
    HuffTable big[32];
    HuffTable count1A;
    float pow43[8207];       // |i|^(4/3)
    float gainQuarter[4];    // 2^(k/4), k = 0..3
    float imdctLong[4][36];  // windows of the block types 0..3 (2 unused)
    float imdctShortWindow[12];
    float imdctCos36[18][18];  // [k][j]: cos((2i+1+18)(2k+1) pi / 72) for the 18 distinct outputs i
    float imdctCos12[6][6];    // [k][j]: cos((2i+1+6)(2k+1) pi / 24) for the 6 distinct outputs i
    float aliasCs[8], aliasCa[8];
    float synthesisWindow[512];  // scaled to 16-bit full scale
    float dctCosT[32][32];       // [k][i] = cos((2k+1) i pi / 64)
    float layer12Scale[64];      // 2^(1 - i/3); index 63 gives 0
    float intensityMpeg1[7][2];  // left and right gains of intensity positions 0..6
};

const Tables& tables();

// 2^(e/4) for a quarter-step exponent e (any int).
float powQuarter(int e);

}  // namespace mpeg

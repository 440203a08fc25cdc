/*
 * Fills one Tables object on the first call of tables() and hands out the same one from then on.
 * Huffman codes become lookup tables through buildLut; powers, windows and cosines are computed in
 * double and stored as float. Builder owns the vectors that the HuffTable pointers refer to, so it
 * lives in a function-local static, which C++ initialises once even when threads race. powQuarter
 * keeps a second static table derived from gainQuarter, so its first call builds the main tables
 * as well.
 */
#include "mpeg/mpeg_tables.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "mpeg/tables_data.h"

namespace mpeg {
namespace {

// A primary part has at most 256 entries; codes longer than 8 bits take a second lookup.
constexpr int kPrimaryBits = 8;

// Builds a two-level lookup table from code words and lengths. Each symbol's value is
// stored at bit 8 and above of its leaf.
void buildLut(std::vector<uint32_t>& lut, int& primaryBits, const uint16_t* codes, const uint8_t* lengths,
              int count, const uint32_t* values) {
    int maxLen = 0;
    for (int i = 0; i < count; ++i) maxLen = std::max<int>(maxLen, lengths[i]);
    // A table whose longest code has 3 bits gets a primary part of just 8 entries.
    primaryBits = std::min(maxLen, kPrimaryBits);
    // Entries that no code reaches stay 0, a leaf of length 0.
    lut.assign(size_t{1} << primaryBits, 0);
    // Secondary parts: one per primary prefix that has longer codes.
    std::vector<int> subBits(size_t{1} << primaryBits, 0);
    for (int i = 0; i < count; ++i) {
        const int len = lengths[i];
        if (len > primaryBits) {
            // With 8 primary bits, an 11-bit code has its top 8 bits as prefix and needs 3 more.
            // The longest code under a prefix sets the size of that prefix's secondary part.
            const uint32_t prefix = codes[i] >> (len - primaryBits);
            subBits[prefix] = std::max(subBits[prefix], len - primaryBits);
        }
    }
    for (size_t p = 0; p < subBits.size(); ++p) {
        if (subBits[p] == 0) continue;
        const size_t offset = lut.size();
        lut.resize(offset + (size_t{1} << subBits[p]), 0);
        // A link holds the flag in bit 31, the secondary part's offset from bit 8 up and its index
        // width in the low 8 bits. An offset, unlike a pointer, survives the resizing in this
        // loop.
        lut[p] = kHuffLink | static_cast<uint32_t>(offset << 8) | static_cast<uint32_t>(subBits[p]);
    }
    for (int i = 0; i < count; ++i) {
        const int len = lengths[i];
        // The leaf keeps the full code length even in a secondary part, so it includes the primary
        // bits.
        const uint32_t leaf = static_cast<uint32_t>(len) | (values[i] << 8);
        if (len <= primaryBits) {
            const int spread = primaryBits - len;
            const uint32_t base = static_cast<uint32_t>(codes[i]) << spread;
            // A short code fills every index that begins with it: 101 in an 8-bit part has spread
            // 5 and fills entries 160 to 191.
            for (uint32_t k = 0; k < (1u << spread); ++k) lut[base + k] = leaf;
        } else {
            const uint32_t prefix = codes[i] >> (len - primaryBits);
            const uint32_t link = lut[prefix];
            const size_t offset = (link & ~kHuffLink) >> 8;
            const int sb = static_cast<int>(link & 0xFF);
            const int rest = len - primaryBits;
            const uint32_t low = codes[i] & ((1u << rest) - 1);
            // A code with 3 remaining bits in a 5-bit secondary part has spread 2 and fills 4
            // entries.
            const int spread = sb - rest;
            for (uint32_t k = 0; k < (1u << spread); ++k) lut[offset + (low << spread) + k] = leaf;
        }
    }
}

struct Builder {
    Tables t;
    // The 15 sources and the count1 table use 16 of these. A vector must not be resized once its
    // data pointer is in a HuffTable.
    std::vector<uint32_t> storage[18];

    Builder() {
        using namespace data;
        struct Src {
            int number;
            int dim;
            const uint16_t* codes;
            const uint8_t* lengths;
        };
        const Src sources[] = {{1, 2, kHuffCodes1, kHuffLengths1},     {2, 3, kHuffCodes2, kHuffLengths2},
                               {3, 3, kHuffCodes3, kHuffLengths3},     {5, 4, kHuffCodes5, kHuffLengths5},
                               {6, 4, kHuffCodes6, kHuffLengths6},     {7, 6, kHuffCodes7, kHuffLengths7},
                               {8, 6, kHuffCodes8, kHuffLengths8},     {9, 6, kHuffCodes9, kHuffLengths9},
                               {10, 8, kHuffCodes10, kHuffLengths10},  {11, 8, kHuffCodes11, kHuffLengths11},
                               {12, 8, kHuffCodes12, kHuffLengths12},  {13, 16, kHuffCodes13, kHuffLengths13},
                               {15, 16, kHuffCodes15, kHuffLengths15}, {16, 16, kHuffCodes16, kHuffLengths16},
                               {24, 16, kHuffCodes24, kHuffLengths24}};
        int slot = 0;
        HuffTable byNumber[25];
        for (const Src& s : sources) {
            // The codes are ordered by x, then y: with dim 16, x = 3 and y = 5 sit at index 53 and
            // give the value 0x53.
            std::vector<uint32_t> values(static_cast<size_t>(s.dim * s.dim));
            for (int x = 0; x < s.dim; ++x)
                for (int y = 0; y < s.dim; ++y) values[static_cast<size_t>(x * s.dim + y)] = x | (y << 4);
            int pb = 0;
            buildLut(storage[slot], pb, s.codes, s.lengths, s.dim * s.dim, values.data());
            byNumber[s.number] = HuffTable{storage[slot].data(), pb, 0};
            ++slot;
        }
        constexpr int kLinbits[32] = {0, 0, 0, 0, 0, 0, 0,  0,  0, 0, 0, 0, 0, 0, 0,  0,
                                      1, 2, 3, 4, 6, 8, 10, 13, 4, 5, 6, 7, 8, 9, 11, 13};
        for (int n = 0; n < 32; ++n) {
            // Tables 16 to 23 share the codes of 16, and 24 to 31 those of 24; they differ in
            // linbits only. Table 20, for example, reads the codes of 16 with 6 linbits.
            const int source = n < 16 ? n : n < 24 ? 16 : 24;
            // Numbers 0, 4 and 14 have no codes and keep a null lut.
            t.big[n] = (source == 0 || source == 4 || source == 14) ? HuffTable{} : byNumber[source];
            t.big[n].linbits = kLinbits[n];
        }
        {
            uint32_t values[16];
            for (int i = 0; i < 16; ++i) values[i] = static_cast<uint32_t>(i);
            int pb = 0;
            buildLut(storage[slot], pb, kHuffCodes32, kHuffLengths32, 16, values);
            t.count1A = HuffTable{storage[slot].data(), pb, 0};
        }

        // The largest value is 15 plus 13 linbits, 15 + 8191 = 8206, hence 8207 entries.
        for (int i = 0; i < 8207; ++i)
            t.pow43[i] = static_cast<float>(std::pow(static_cast<double>(i), 4.0 / 3.0));
        for (int k = 0; k < 4; ++k) t.gainQuarter[k] = static_cast<float>(std::pow(2.0, k / 4.0));

        const double pi = std::numbers::pi;
        for (int i = 0; i < 36; ++i) {
            const double longWin = std::sin(pi / 36 * (i + 0.5));
            t.imdctLong[0][i] = static_cast<float>(longWin);
            double start, stop;
            // The start window rises like the long one, stays at 1, falls along a short window's
            // second half and ends in zeros. The stop window is its mirror image: stop[i] equals
            // start[35 - i].
            if (i < 18)
                start = longWin;
            else if (i < 24)
                start = 1;
            else if (i < 30)
                start = std::sin(pi / 12 * (i - 18 + 0.5));
            else
                start = 0;
            if (i < 6)
                stop = 0;
            else if (i < 12)
                stop = std::sin(pi / 12 * (i - 6 + 0.5));
            else if (i < 18)
                stop = 1;
            else
                stop = longWin;
            t.imdctLong[1][i] = static_cast<float>(start);
            t.imdctLong[3][i] = static_cast<float>(stop);
            // Block type 2 has its own 12-value window below.
            t.imdctLong[2][i] = 0;
        }
        for (int i = 0; i < 12; ++i)
            t.imdctShortWindow[i] = static_cast<float>(std::sin(pi / 12 * (i + 0.5)));
        // Distinct long outputs: i = 0..8 and 18..26; the others follow by symmetry.
        for (int j = 0; j < 18; ++j) {
            // j = 9 stands for output 18 and j = 17 for output 26.
            const int i = j < 9 ? j : j + 9;
            for (int k = 0; k < 18; ++k)
                t.imdctCos36[k][j] = static_cast<float>(std::cos(pi / 72 * (2 * i + 1 + 18) * (2 * k + 1)));
        }
        for (int j = 0; j < 6; ++j) {
            // The same for short blocks: j = 0..2 are outputs 0..2, j = 3..5 are outputs 6..8.
            const int i = j < 3 ? j : j + 3;
            for (int k = 0; k < 6; ++k)
                t.imdctCos12[k][j] = static_cast<float>(std::cos(pi / 24 * (2 * i + 1 + 6) * (2 * k + 1)));
        }
        constexpr double kAliasC[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
        for (int i = 0; i < 8; ++i) {
            // Dividing by this root makes cs² + ca² = 1, so each butterfly is a rotation. For -0.6
            // the pair is about 0.857 and -0.514.
            const double sq = std::sqrt(1.0 + kAliasC[i] * kAliasC[i]);
            t.aliasCs[i] = static_cast<float>(1.0 / sq);
            t.aliasCa[i] = static_cast<float>(kAliasC[i] / sq);
        }
        // The stored half is the window with the sign of every other 64-value block removed.
        for (int i = 0; i < 512; ++i) {
            // The window is symmetric about 256, so index 300 reads entry 212.
            const double d = kSynthesisWindowHalf[i <= 256 ? i : 512 - i];
            t.synthesisWindow[i] = static_cast<float>(((i / 64) & 1 ? -d : d) * 32768.0);
        }
        for (int i = 0; i < 32; ++i)
            for (int k = 0; k < 32; ++k)
                t.dctCosT[k][i] = static_cast<float>(std::cos((2 * k + 1) * i * pi / 64));
        // Three steps halve the factor: index 0 gives 2, index 3 gives 1, index 6 gives 0.5.
        for (int i = 0; i < 63; ++i) t.layer12Scale[i] = static_cast<float>(std::pow(2.0, 1.0 - i / 3.0));
        t.layer12Scale[63] = 0;
        for (int p = 0; p < 7; ++p) {
            // The tangent of a right angle has no finite value, so the limit is written directly:
            // all to the left.
            if (p == 6) {
                t.intensityMpeg1[p][0] = 1;
                t.intensityMpeg1[p][1] = 0;
                continue;
            }
            // The two gains add up to 1; position 3 has ratio 1 and gives 0.5 to each side.
            const double ratio = std::tan(p * pi / 12);
            t.intensityMpeg1[p][0] = static_cast<float>(ratio / (1 + ratio));
            t.intensityMpeg1[p][1] = static_cast<float>(1 / (1 + ratio));
        }
    }
};

}  // namespace

const Tables& tables() {
    static const Builder builder;
    return builder.t;
}

namespace {
constexpr int kQuarterLow = -1024, kQuarterHigh = 256;
float scaledQuarter(int e) {
    // Splits e into quarter and whole powers of two, also below zero: e = -5 gives 3 and -2, so
    // 2^(3/4) * 2^-2 = 2^(-5/4).
    return std::ldexp(tables().gainQuarter[e & 3], e >> 2);  // e >> 2: floor
}
}  // namespace

float powQuarter(int e) {
    // Every gain of a granule comes through here: the usual exponents from a table.
    static const auto table = [] {
        std::vector<float> t(kQuarterHigh - kQuarterLow);
        for (int e = kQuarterLow; e < kQuarterHigh; ++e)
            t[static_cast<size_t>(e - kQuarterLow)] = scaledQuarter(e);
        return t;
    }();
    // The upper bound is exclusive. Exponents outside the table are computed by the same function,
    // so the result does not depend on the path taken.
    if (e >= kQuarterLow && e < kQuarterHigh) return table[static_cast<size_t>(e - kQuarterLow)];
    return scaledQuarter(e);
}

}  // namespace mpeg

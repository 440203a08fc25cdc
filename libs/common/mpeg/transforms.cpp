/*
 * Computes the cosine factors of both transforms in double precision once, on the first call;
 * later calls return the same table.
 */
#include "mpeg/transforms.h"

#include <cmath>
#include <numbers>

namespace mpeg {

const TransformTables& transformTables() {
    static const TransformTables tables = [] {
        TransformTables t{};
        const double pi = std::numbers::pi;
        // The levels fill 16 + 8 + 4 + 2 + 1 = 31 entries back to back, the whole of dctTwiddle.
        for (int n = 32; n >= 2; n /= 2)
            for (int i = 0; i < n / 2; ++i)
                t.dctTwiddle[detail::dctOffset(n) + i] =
                    static_cast<float>(1.0 / (2.0 * std::cos((2 * i + 1) * pi / (2.0 * n))));
        for (int j = 1; j <= 8; ++j)
            for (int m = 0; m < 4; ++m) {
                // The zero case is j = 3, m = 1, where 3 * 3 * pi / 18 = pi / 2.
                const double c = std::cos(j * (2 * m + 1) * pi / 18.0);
                // cos(pi / 2) and its odd multiples are zero, not a rounding residue.
                t.dct9[j - 1][m] = std::abs(c) < 1e-12 ? 0.0f : static_cast<float>(c);
            }
        for (int m = 0; m < 9; ++m)
            t.imdctOdd[m] = static_cast<float>(1.0 / (2.0 * std::cos((2 * m + 1) * pi / 36.0)));
        for (int m = 0; m < 18; ++m)
            t.imdctOut[m] = static_cast<float>(1.0 / (2.0 * std::cos((2 * m + 1) * pi / 72.0)));
        return t;
    }();
    return tables;
}

}  // namespace mpeg

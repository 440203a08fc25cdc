// The decoder's two fast transforms, written once for any lane type: float (one transform)
// or Vec4 (four independent transforms side by side). Each lane does exactly the scalar
// arithmetic, so both forms give identical results.
//  - dct32: the 32-point DCT of the synthesis filter bank,
//    out[i] = sum over k of in[k] * cos((2k + 1) i pi / 64), by Lee's even/odd recursion.
//  - imdct36: the 18 distinct values of the layer III 36-point inverse MDCT,
//    w[m] = sum over k of in[k] * cos((m + 1/2)(k + 1/2) pi / 18), m = 0..17 (a DCT-IV),
//    through two 9-point DCT-IIIs.
#pragma once

#include "mpeg/simd.h"

namespace mpeg {

struct TransformTables {
    // 1 / (2 cos((2n + 1) pi / 2N)), n < N / 2, for the recursion levels N = 32, 16, 8, 4, 2;
    // level N starts at detail::dctOffset(N).
    float dctTwiddle[31];
    float dct9[8][4];    // [j - 1][m] = cos(j (2m + 1) pi / 18), j = 1..8, m = 0..3
    float imdctOdd[9];   // 1 / (2 cos((2m + 1) pi / 36))
    float imdctOut[18];  // 1 / (2 cos((2m + 1) pi / 72))
};

const TransformTables& transformTables();

namespace detail {

constexpr int dctOffset(int n) {
    return n == 32 ? 0 : n == 16 ? 16 : n == 8 ? 24 : n == 4 ? 28 : 30;
}

template <int N, typename T>
MPEG_INLINE void dct(const T* in, T* out, const float* twiddles) {
    if constexpr (N == 1) {
        out[0] = in[0];
    } else {
        constexpr int H = N / 2;
        T a[H], b[H];
        const float* c = twiddles + dctOffset(N);
        for (int n = 0; n < H; ++n) {
            a[n] = in[n] + in[N - 1 - n];
            b[n] = (in[n] - in[N - 1 - n]) * c[n];
        }
        T ea[H], eb[H];
        dct<H>(a, ea, twiddles);
        dct<H>(b, eb, twiddles);
        for (int k = 0; k < H - 1; ++k) {
            out[2 * k] = ea[k];
            out[2 * k + 1] = eb[k] + eb[k + 1];
        }
        out[N - 2] = ea[H - 1];
        out[N - 1] = eb[H - 1];
    }
}

// f[m] = sum over j = 0..8 of a[j] cos(j (2m + 1) pi / 18), m = 0..8.
template <typename T>
MPEG_INLINE void dct9(const T* a, T* f, const float (*c)[4]) {
    for (int m = 0; m < 4; ++m) {
        const T p = a[0] + a[2] * c[1][m] + a[4] * c[3][m] + a[6] * c[5][m] + a[8] * c[7][m];
        const T q = a[1] * c[0][m] + a[3] * c[2][m] + a[5] * c[4][m] + a[7] * c[6][m];
        f[m] = p + q;
        f[8 - m] = p - q;
    }
    f[4] = a[0] - a[2] + a[4] - a[6] + a[8];
}

}  // namespace detail

template <typename T>
MPEG_INLINE void dct32(const T* in, T* out) {
    detail::dct<32>(in, out, transformTables().dctTwiddle);
}

template <typename T>
MPEG_INLINE void imdct36(const T* in, T* w) {
    const TransformTables& t = transformTables();
    T u[18];
    u[0] = in[0];
    for (int k = 1; k < 18; ++k) u[k] = in[k] + in[k - 1];
    T even[9], odd[9];
    for (int j = 0; j < 9; ++j) even[j] = u[2 * j];
    odd[0] = u[1];
    for (int j = 1; j < 9; ++j) odd[j] = u[2 * j + 1] + u[2 * j - 1];
    T e[9], o[9];
    detail::dct9(even, e, t.dct9);
    detail::dct9(odd, o, t.dct9);
    for (int m = 0; m < 9; ++m) {
        const T om = o[m] * t.imdctOdd[m];
        w[m] = (e[m] + om) * t.imdctOut[m];
        w[17 - m] = (e[m] - om) * t.imdctOut[17 - m];
    }
}

}  // namespace mpeg

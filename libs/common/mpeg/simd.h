// Four-lane float vectors through the compiler's portable vector extension: SSE on x86-64,
// NEON on ARM, plain scalar code elsewhere. Lane arithmetic is the same IEEE single-precision
// arithmetic as scalar code, so a transform run on one lane or on four gives identical bits.
#pragma once

#include <cstring>

// Small helpers that must be inlined into the callers' vector-width variants.
#define MPEG_INLINE inline __attribute__((always_inline))

namespace mpeg {

typedef float Vec4 __attribute__((vector_size(16)));

MPEG_INLINE Vec4 splat(float x) {
    return Vec4{x, x, x, x};
}

MPEG_INLINE Vec4 load4(const float* p) {
    Vec4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

MPEG_INLINE void store4(float* p, Vec4 v) {
    std::memcpy(p, &v, sizeof v);
}

MPEG_INLINE Vec4 reverse4(Vec4 v) {
    return __builtin_shufflevector(v, v, 3, 2, 1, 0);
}

// Transposes the 4 x 4 block held in a, b, c, d (rows) in place.
MPEG_INLINE void transpose4(Vec4& a, Vec4& b, Vec4& c, Vec4& d) {
    const Vec4 t0 = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    const Vec4 t1 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const Vec4 t2 = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    const Vec4 t3 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    a = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
    b = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
    c = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
    d = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}

}  // namespace mpeg

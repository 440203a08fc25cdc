// Big-endian bit reader over a byte range; reads past the end give zero bits, never
// touch memory outside the range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mpeg {

class BitReader {
public:
    BitReader() = default;
    BitReader(const uint8_t* data, size_t bytes) : data_(data), bytes_(bytes) {}
    // For a range followed by at least 8 zero bytes that the reader may touch: reading
    // needs no bounds test (positions past the end read the zero bytes).
    BitReader(const uint8_t* data, size_t bytes, bool zeroPadded)
        : data_(data), bytes_(bytes), padded_(zeroPadded) {}

    // The next 32 bits, most significant first, without consuming them.
    uint32_t peek32() const { return static_cast<uint32_t>(peek64(pos_) >> 32); }
    // The 64 bits from bit position `at` on (the last at & 7 of them zero).
    uint64_t peek64(size_t at) const {
        size_t byte = at >> 3;
        uint64_t w = 0;
        if (padded_) {
            if (byte > bytes_) return 0;
            std::memcpy(&w, data_ + byte, 8);
            w = __builtin_bswap64(w);
        } else if (byte + 8 <= bytes_) {
            std::memcpy(&w, data_ + byte, 8);
            w = __builtin_bswap64(w);
        } else {
            for (size_t i = 0; i < 8; ++i) w = (w << 8) | (byte + i < bytes_ ? data_[byte + i] : 0u);
        }
        return w << (at & 7);
    }
    uint32_t get(int n) {
        if (n == 0) return 0;
        const uint32_t v = peek32() >> (32 - n);
        pos_ += static_cast<size_t>(n);
        return v;
    }
    bool bit() { return get(1) != 0; }
    void skip(size_t n) { pos_ += n; }
    size_t position() const { return pos_; }
    void setPosition(size_t bits) { pos_ = bits; }
    size_t sizeBits() const { return bytes_ * 8; }

private:
    const uint8_t* data_ = nullptr;
    size_t bytes_ = 0;
    size_t pos_ = 0;
    bool padded_ = false;
};

}  // namespace mpeg

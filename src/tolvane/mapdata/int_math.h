// The integer rules every subsystem shares: positions are signed 16-bit map
// units, their differences wrap as the 16-bit hardware's did, and doubles
// become integers by truncation toward zero (floor only where a rule says
// so). Each is written without undefined behaviour: out-of-range doubles
// saturate, wrapping is done in unsigned arithmetic.
#pragma once
#include <cmath>
#include <cstdint>

namespace tolvane {

inline constexpr int32_t kWorldMax = 32000;

// a - b as the 16-bit difference the hardware gave: wraps, never overflows.
constexpr int16_t diff16(int16_t a, int16_t b) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(a) - static_cast<uint16_t>(b)));
}

// Truncation toward zero into 32 bits; NaN gives 0 and values beyond the
// 32-bit range saturate.
inline int32_t trunc32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Truncation toward zero into 32 bits, then the low 16 bits as a signed
// position (what storing a long into a 16-bit word did).
inline int16_t trunc16(double v) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(trunc32(v))));
}

// floor(a / b) for b != 0, in either sign.
constexpr int32_t floorDiv(int32_t a, int32_t b) {
    const int32_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A map coordinate held to 0..32000.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
constexpr int16_t clamp_world(int32_t v) { return static_cast<int16_t>(v < 0 ? 0 : v > kWorldMax ? kWorldMax : v); }

}  // namespace tolvane

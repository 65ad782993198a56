// A text kept in a fixed-size byte field: NUL-terminated, at most N - 1
// characters. The last byte is always NUL, so no text can run past its field
// whatever was assigned or read from a file.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

template <std::size_t N>
struct FixedText {
    static_assert(N >= 1);
    static constexpr std::size_t kSize = N;
    static constexpr std::size_t kMaxLength = N - 1;

    // The field as stored: the text, its NUL and whatever follows.
    std::array<char, N> bytes{};

    constexpr FixedText() = default;
    constexpr FixedText(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose

    // Replaces the text, cut to the field; the rest of the field is zeroed.
    // The text may be a view of this field itself.
    constexpr void assign(std::string_view text) {
        std::array<char, N> fresh{};
        const std::size_t n = text.size() < kMaxLength ? text.size() : kMaxLength;
        for (std::size_t i = 0; i < n; ++i) fresh[i] = text[i];
        bytes = fresh;
    }
    // Takes a raw field image (file contents); a missing NUL is supplied.
    constexpr void setBytes(const char* raw) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = raw[i];
        bytes[N - 1] = 0;
    }

    constexpr std::string_view view() const {
        std::size_t n = 0;
        while (n < kMaxLength && bytes[n] != 0) ++n;
        return {bytes.data(), n};
    }
    std::string str() const { return std::string(view()); }
    // NOLINTNEXTLINE(readability-identifier-naming): read as std::string's
    const char* c_str() const { return bytes.data(); }
    constexpr bool empty() const { return bytes[0] == 0; }
    constexpr void clear() { bytes.fill(0); }

    friend constexpr bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
    friend constexpr bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
};

}  // namespace tolvane

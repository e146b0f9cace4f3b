// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// libpng and SDL2_mixer come from Debian, built without coverage instrumentation, so
// libFuzzer cannot see which of their paths an input takes. These counters give it a
// coarse view instead: the target marks what the library reported (its error message,
// the picture's format and size class, the decoded length), and libFuzzer keeps inputs
// that mark something new.
#include <cstddef>
#include <cstdint>

namespace fuzzfeedback {

const std::size_t counterCount = 1 << 14;

inline std::uint8_t* counters() {
    __attribute__((used,
                   section("__libfuzzer_extra_counters"))) static std::uint8_t c[counterCount];
    return c;
}

inline std::uint32_t mix(std::uint32_t h, std::uint32_t v) { return (h ^ v) * 16777619u; }

inline std::uint32_t hashText(std::uint32_t h, const char* text) {
    for (; text && *text; ++text) h = mix(h, std::uint8_t(*text));
    return h;
}

// Log2 class of a size, so that 1000 and 1001 count as the same thing.
inline std::uint32_t sizeClass(std::uint64_t n) {
    std::uint32_t c = 0;
    while (n) {
        ++c;
        n >>= 1;
    }
    return c;
}

inline void mark(std::uint32_t feature) {
    std::uint8_t& c = counters()[feature % counterCount];
    if (c < 255) ++c;
}

} // namespace fuzzfeedback

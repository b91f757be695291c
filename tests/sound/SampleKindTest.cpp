/*
 * Checks that sampleKindOf picks a reader kind from a store's encoding and bit width. PCM at 8,
 * 16, 24 and 32 bits, float at 32 and 64 bits, and A-law and mu-law at 8 bits each get their own
 * kind. Every other pairing falls back to pcm16 at 16 bits and to pcm8 at any other width, even
 * the other encoding at 32 bits, where pcm32 exists.
 */
#include "sound/SampleKind.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tonelark {
namespace {

TEST(SampleKind, TheEncodingAtItsWidthPicksTheReadersElseTheClassicChoice) {
    using E = SampleEncoding;
    using K = SampleKind;
    // One pairing of encoding and width with the kind it must give; the name says when the
    // fallback is expected.
    struct Case {
        const char* name;
        SampleEncoding encoding;
        std::int16_t bits;
        SampleKind kind;
    };
    // clang-format off
    const Case cases[] = {
        {.name = "PCM 8",                 .encoding = E::pcm,       .bits = 8,  .kind = K::pcm8},
        {.name = "PCM 16",                .encoding = E::pcm,       .bits = 16, .kind = K::pcm16},
        {.name = "PCM 24",                .encoding = E::pcm,       .bits = 24, .kind = K::pcm24},
        {.name = "PCM 32",                .encoding = E::pcm,       .bits = 32, .kind = K::pcm32},
        {.name = "PCM 12: classic 8-bit", .encoding = E::pcm,       .bits = 12, .kind = K::pcm8},
        {.name = "PCM 20: classic 8-bit", .encoding = E::pcm,       .bits = 20, .kind = K::pcm8},
        {.name = "float 32",              .encoding = E::ieeeFloat, .bits = 32, .kind = K::float32},
        {.name = "float 64",              .encoding = E::ieeeFloat, .bits = 64, .kind = K::float64},
        {.name = "float 16: classic",     .encoding = E::ieeeFloat, .bits = 16, .kind = K::pcm16},
        {.name = "float 24: classic",     .encoding = E::ieeeFloat, .bits = 24, .kind = K::pcm8},
        {.name = "A-law 8",               .encoding = E::aLaw,      .bits = 8,  .kind = K::aLaw},
        {.name = "A-law 16: classic",     .encoding = E::aLaw,      .bits = 16, .kind = K::pcm16},
        {.name = "mu-law 8",              .encoding = E::muLaw,     .bits = 8,  .kind = K::muLaw},
        {.name = "mu-law 4: classic",     .encoding = E::muLaw,     .bits = 4,  .kind = K::pcm8},
        {.name = "other 16: classic",     .encoding = E::other,     .bits = 16, .kind = K::pcm16},
        {.name = "other 24: classic",     .encoding = E::other,     .bits = 24, .kind = K::pcm8},
        {.name = "other 32: classic",     .encoding = E::other,     .bits = 32, .kind = K::pcm8},
        {.name = "other 4 (ADPCM)",       .encoding = E::other,     .bits = 4,  .kind = K::pcm8},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A default store with only these two fields set, so the kind is chosen from them and the
        // defaults.
        SampleStore store;
        store.sampleEncoding = c.encoding;
        store.waveFormat.wBitsPerSample = c.bits;
        EXPECT_EQ(sampleKindOf(store), c.kind);
    }
}

}  // namespace
}  // namespace tonelark

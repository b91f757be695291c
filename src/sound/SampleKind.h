#pragma once

#include <cstdint>

#include "sound/SampleEncoding.h"
#include "sound/SampleStore.h"

namespace tonelark {

// Which reader turns the loaded file's frames into values: one kind per family of
// readers (SampleReaders.h).
enum class SampleKind : std::uint8_t {
    pcm8,
    pcm16,
    pcm24,
    pcm32,
    float32,
    float64,
    aLaw,
    muLaw,
};

// The kind for the store's file: its encoding at its sample width. Any other pair (a
// compressed format, or a width its encoding does not have) keeps the classic choice,
// the 16-bit readers for exactly 16 bits and the 8-bit readers for everything else.
inline SampleKind sampleKindOf(const SampleStore& store) {
    const std::int16_t bits = store.waveFormat.wBitsPerSample;
    switch (store.sampleEncoding) {
        case SampleEncoding::pcm:
            if (bits == 24) return SampleKind::pcm24;
            if (bits == 32) return SampleKind::pcm32;
            break;
        case SampleEncoding::ieeeFloat:
            if (bits == 32) return SampleKind::float32;
            if (bits == 64) return SampleKind::float64;
            break;
        case SampleEncoding::aLaw:
            if (bits == 8) return SampleKind::aLaw;
            break;
        case SampleEncoding::muLaw:
            if (bits == 8) return SampleKind::muLaw;
            break;
        case SampleEncoding::other:
            break;
    }
    return bits == 16 ? SampleKind::pcm16 : SampleKind::pcm8;
}

}  // namespace tonelark

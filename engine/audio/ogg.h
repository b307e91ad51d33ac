#pragma once
// Ogg Vorbis reading: the baked voices, music and effects of every platform.
// The bytes come from outside (a download on the web), so the page structure
// is checked before the decoder sees it: every page's checksum, pages that
// follow each other without gaps, and a last page that ends the stream. A cut
// or damaged file is refused with one message saying where, never half played.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Files past this are refused unread: the app's sounds are seconds long.
constexpr size_t kMaxOggBytes = size_t(16) << 20;
// Decoded samples past this (all channels) are refused: a short file that
// claims hours of sound must not fill the memory.
constexpr size_t kMaxOggSamples = size_t(32) << 20;

// Parses a whole Ogg Vorbis file held in memory into out (rate, channels,
// samples; name and path are left alone). On failure returns false with
// error set (what is wrong, without the file name) and out unchanged.
bool ParseOgg(const uint8_t* data, size_t size, AudioClip& out, std::string& error);

// True when the bytes start like an Ogg stream (so a loader can pick it).
bool LooksLikeOgg(const uint8_t* data, size_t size);

// The checksum of one Ogg page (its own checksum field read as zero); for
// tests and tools that build or mend pages.
uint32_t OggPageChecksum(const uint8_t* page, size_t size);

}  // namespace engine

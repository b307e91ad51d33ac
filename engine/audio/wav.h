#pragma once
// WAV reading: RIFF/WAVE files holding 16-bit PCM, mono or stereo. Anything
// else is refused with one message saying what is wrong; the bytes come from
// outside, so every size in them is checked against the bytes actually held.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Files past this are refused unread: the app's sounds are seconds long.
constexpr size_t kMaxWavBytes = size_t(64) << 20;
// Sample rates outside this range are taken as a broken header.
constexpr int kMinWavRate = 1000;
constexpr int kMaxWavRate = 384000;

// Parses a whole WAV file held in memory into out (rate, channels, samples;
// name and path are left alone). On failure returns false with error set
// (what is wrong, without the file name) and out unchanged.
bool ParseWav(const uint8_t* data, size_t size, AudioClip& out, std::string& error);

// Reads and parses the file (clip_file.cpp); the clip's name is the file name without folder
// and extension, its path the one given. Null with error set on failure.
std::shared_ptr<AudioClip> LoadWavFile(const std::string& path, std::string& error);

}  // namespace engine

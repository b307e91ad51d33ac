#pragma once
// Sound files as clips: Ogg Vorbis (what the baker writes for every platform)
// or WAV (short test sounds), told apart by their first bytes, not the name.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Reads and decodes the file; the clip's name is the file name without folder
// and extension, its path the one given. Null with error set on failure.
std::shared_ptr<AudioClip> LoadClipFile(const std::string& path, std::string& error);

}  // namespace engine

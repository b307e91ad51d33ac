#pragma once
// The file format of every baked sound, voices, effects and music alike: Ogg
// Vorbis on every platform, so the desktop and the browser ship the same
// files. The baker encodes to it (tools/baker/clip_check.h) and everything
// that names a baked sound builds the name here.
#include <string>

namespace content {

inline constexpr const char* kSoundExtension = ".ogg";

// "voices/letter_A" -> "voices/letter_A.ogg".
inline std::string SoundFile(const std::string& base) {
    return base + kSoundExtension;
}

// The name without the extension; the name itself when it has another one.
inline std::string SoundBase(const std::string& file) {
    const std::string ext = kSoundExtension;
    if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
        return file.substr(0, file.size() - ext.size());
    return file;
}

}  // namespace content

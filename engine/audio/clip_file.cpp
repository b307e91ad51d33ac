/*
 * Turns a sound file on disk into a decoded clip: the bytes are read whole into memory, a parser
 * fills a fresh AudioClip from them, and Named labels the result after its path. A failure in any
 * step gives null, with the error text of the step that failed. LoadClipFile chooses the parser
 * from the bytes, while LoadWavFile goes straight to the WAV one.
 */
#include "engine/audio/clip_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/ogg.h"
#include "engine/audio/wav.h"

namespace engine {
namespace {

// The whole file, refused unread past limit.
bool ReadSoundBytes(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                    std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    // The stream was opened at its end, so the position is the file's length; a failed query gives
    // -1.
    const std::streamoff length = in.tellg();
    if (length < 0) {
        error = "cannot read the file";
        return false;
    }
    if (uint64_t(length) > limit) {
        error = "file is " + std::to_string(length) + " bytes, more than the " +
                std::to_string(limit) + " allowed";
        return false;
    }
    bytes.resize(static_cast<size_t>(length));
    in.seekg(0);
    // An empty file skips the read and succeeds with no bytes, which leaves the refusal to the
    // parser.
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), length)) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

std::shared_ptr<AudioClip> Named(std::shared_ptr<AudioClip> clip, const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // Only the last extension goes, so "a/b.c.ogg" becomes "b.c"; a leading dot is kept, so ".ogg"
    // does not end up with an empty name.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    clip->name = std::move(name);
    clip->path = path;
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> LoadClipFile(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    // The format is not known before the bytes are read, so the larger limit applies here;
    // ParseOgg checks its own again.
    if (!ReadSoundBytes(path, std::max(kMaxOggBytes, kMaxWavBytes), bytes, error)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    const bool ok = LooksLikeOgg(bytes.data(), bytes.size())
                        ? ParseOgg(bytes.data(), bytes.size(), *clip, error)
                        : ParseWav(bytes.data(), bytes.size(), *clip, error);
    return ok ? Named(std::move(clip), path) : nullptr;
}

std::shared_ptr<AudioClip> LoadWavFile(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadSoundBytes(path, kMaxWavBytes, bytes, error)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    if (!ParseWav(bytes.data(), bytes.size(), *clip, error)) return nullptr;
    return Named(std::move(clip), path);
}

}  // namespace engine

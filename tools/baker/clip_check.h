#pragma once
// The encode step every baked sound ends with, and the check each one passes
// before it replaces the old file.
#include <string>
#include <vector>

namespace baker {

constexpr int kClipRate = 22050;

// Sox's output options and file for a baked sound: Ogg Vorbis (the format of
// tools/content/sound_files.h). They go where sox takes its output file,
// before the effects; rate and channels are the caller's to set.
std::vector<std::string> EncodeArgs(const std::string& outPath);

// The clip as the app loads it: it decodes, mono at kClipRate, and lasts
// from minSeconds to maxSeconds. Empty string when it does, else why not.
std::string CheckClip(const std::string& path, double minSeconds, double maxSeconds);

}  // namespace baker

#pragma once
// What happens to a clip between a source asking for it and the mixer
// hearing it: its category (voice, effect or music) from one table of asset
// folders, the category switches, the clip that stands in for it in the
// chosen language, and who hears of a voice line starting (the captions).
//
// The app installs the table and the hooks once at start; with nothing
// installed every clip is an effect, nothing is switched off and the clip
// asked for is the clip played. Process-wide, like the mixer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;

enum class SoundCategory { Voice, Effect, Music };
inline constexpr int kSoundCategoryCount = 3;

// "voice", "effect", "music".
const char* SoundCategoryName(SoundCategory category);

// Clips whose asset database path starts with prefix belong to category; the longest
// matching prefix wins, a path no prefix matches is an effect.
struct ClipFolder {
    std::string prefix;
    SoundCategory category = SoundCategory::Effect;
};

struct SoundRouting {
    std::vector<ClipFolder> folders;
    // The clip a voice line plays instead of the one asked for (its other
    // language); returns the clip itself when there is none.
    std::function<std::shared_ptr<AudioClip>(const std::shared_ptr<AudioClip>&)> localizeVoice;
    // A voice line began on source: played is the clip heard, asked the
    // clip the scene named (its path keys the line's words).
    std::function<void(AudioSource& source, const AudioClip& asked, const AudioClip& played)>
        onVoiceLine;
};

// Replaces the routing (an empty SoundRouting restores the plain one).
void SetSoundRouting(SoundRouting routing);
SoundCategory CategoryOfPath(const std::string& path);
SoundCategory CategoryOf(const AudioClip& clip);

// A switched-off category still starts its voices, silent, so their timing
// (and a voice line's caption) is kept; the switch applies to voices started
// after it changes. All on at process start.
void SetCategoryOn(SoundCategory category, bool on);
bool IsCategoryOn(SoundCategory category);

// Used by AudioSource when a voice starts: the clip to play for the one
// asked (localized when it is a voice line) and the hooks' notice.
std::shared_ptr<AudioClip> RouteClip(const std::shared_ptr<AudioClip>& asked);
void NoteVoiceStarted(AudioSource& source, const AudioClip& asked, const AudioClip& played);

}  // namespace engine

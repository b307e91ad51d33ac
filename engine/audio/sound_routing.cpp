/*
 * Holds one process-wide routing table and one set of category switches, and answers questions
 * about clips from them. A clip's category comes from its database path; only voice clips reach
 * the two hooks, which run guarded so that an exception from them doesn't stop the caller. No lock
 * protects this state.
 */
#include "engine/audio/sound_routing.h"

#include <array>

#include "engine/guard.h"

namespace engine {
namespace {

SoundRouting& RoutingTable() {
    static SoundRouting routing;
    return routing;
}

std::array<bool, kSoundCategoryCount>& CategorySwitches() {
    // Indexed by the enum's value, so a new category needs a larger count and another true here.
    static std::array<bool, kSoundCategoryCount> on{true, true, true};
    return on;
}

size_t SwitchIndex(SoundCategory category) {
    return static_cast<size_t>(category);
}

}  // namespace

const char* SoundCategoryName(SoundCategory category) {
    switch (category) {
        case SoundCategory::Voice:
            return "voice";
        case SoundCategory::Effect:
            return "effect";
        case SoundCategory::Music:
            return "music";
    }
    return "effect";
}

void SetSoundRouting(SoundRouting routing) {
    RoutingTable() = std::move(routing);
}

SoundCategory CategoryOfPath(const std::string& path) {
    const ClipFolder* best = nullptr;
    // With prefixes "a/" and "a/b/", the path "a/b/c" takes the second. Of two equal prefixes the
    // first listed stays, since only a longer one replaces it.
    for (const ClipFolder& f : RoutingTable().folders)
        if (path.compare(0, f.prefix.size(), f.prefix) == 0 &&
            (!best || f.prefix.size() > best->prefix.size()))
            best = &f;
    return best ? best->category : SoundCategory::Effect;
}

SoundCategory CategoryOf(const AudioClip& clip) {
    return CategoryOfPath(clip.databasePath);
}

void SetCategoryOn(SoundCategory category, bool on) {
    CategorySwitches()[SwitchIndex(category)] = on;
}

bool IsCategoryOn(SoundCategory category) {
    return CategorySwitches()[SwitchIndex(category)];
}

std::shared_ptr<AudioClip> RouteClip(const std::shared_ptr<AudioClip>& asked) {
    const SoundRouting& r = RoutingTable();
    if (!asked || !r.localizeVoice || CategoryOf(*asked) != SoundCategory::Voice) return asked;
    std::shared_ptr<AudioClip> played = asked;
    // A fault in the app's lookup must not cost the child the sound: the clip
    // asked for plays.
    RunGuarded("SoundRouting", nullptr, "localize voice", [&] {
        std::shared_ptr<AudioClip> other = r.localizeVoice(asked);
        if (other && other->IsPlayable()) played = std::move(other);
    });
    return played;
}

void NoteVoiceStarted(AudioSource& source, const AudioClip& asked, const AudioClip& played) {
    const SoundRouting& r = RoutingTable();
    if (!r.onVoiceLine || CategoryOf(asked) != SoundCategory::Voice) return;
    RunGuarded("SoundRouting", nullptr, "voice line",
               [&] { r.onVoiceLine(source, asked, played); });
}

}  // namespace engine

/*
 * Holds the process-wide mixer in a function-local static, built on first use; a reference from
 * GetMixer is sure to last only until the next SetMixer.
 */
#include "engine/audio/mixer.h"

#include "engine/audio/recording_mixer.h"

namespace engine {
namespace {
std::shared_ptr<Mixer>& Current() {
    static std::shared_ptr<Mixer> mixer = std::make_shared<RecordingMixer>();
    return mixer;
}
}  // namespace

void SetMixer(std::shared_ptr<Mixer> mixer) {
    Current() = mixer ? std::move(mixer) : std::make_shared<RecordingMixer>();
}
Mixer& GetMixer() {
    return *Current();
}
std::shared_ptr<Mixer> GetMixerShared() {
    return Current();
}

}  // namespace engine

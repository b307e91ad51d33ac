#pragma once
// A world holding what the rating needs (a registered controller with a shape
// and a catalogue entry), animators built in code that record what they were
// told, and a recording mixer for the sounds played.
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "album/progress.h"
#include "engine/anim/animator.h"
#include "engine/audio/recording_mixer.h"
#include "engine/ui/image.h"
#include "tests/kit/world_fixture.h"

// Readable ratings in failure messages.
inline void PrintTo(StarsNumber stars, std::ostream* out) {
    const char* names[] = {"ZERO", "ONE", "TWO", "THREE"};
    const int i = static_cast<int>(stars);
    *out << (i >= 0 && i < 4 ? names[i] : "StarsNumber(?)");
}

namespace albumtest {

using Parameters = std::vector<std::pair<std::string, engine::ParameterType>>;

// A controller with the parameters and a single empty state.
std::shared_ptr<engine::AnimatorController> MakeController(const Parameters& parameters);
// The parameter changes an animator received, oldest first: "SetTrigger On",
// "SetBool Off false".
std::vector<std::string> Calls(const engine::Animator& animator);
// Engine times at which the trigger was set.
std::vector<double> TriggerTimes(const engine::Animator& animator, const std::string& trigger);

class AlbumFixture : public testkit::WorldFixture {
  protected:
    AlbumFixture();
    ~AlbumFixture() override;

    // A registered controller with a current shape, and a one-entry catalogue
    // whose entry has the star period.
    void SetUpTracing(int starsTimePeriod);
    // An active object with an Animator running a controller of the parameters.
    engine::Animator& Animated(engine::GameObject& object, const Parameters& parameters);

    // A progress bar with three star images under it, registered as the rating.
    struct Rating {
        engine::GameObject* object = nullptr;
        Progress* progress = nullptr;
        engine::Image* bar = nullptr;
        engine::Image* stars[3] = {nullptr, nullptr, nullptr};
    };
    Rating MakeRating();

    std::shared_ptr<engine::Sprite> starOn, starOff;
    std::shared_ptr<engine::RecordingMixer> mixer = std::make_shared<engine::RecordingMixer>();
};

}  // namespace albumtest

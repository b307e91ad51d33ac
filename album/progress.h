#pragma once
// The star rating of the shape being traced: fed the elapsed time on every
// timer tick, it empties the progress bar over three star periods, colours it
// green, yellow or red, lights one to three stars and keeps the rating.
#include <array>
#include <memory>

#include "engine/instance_slot.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "tracing_base/shapes_manager.h"

class Progress : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Progress>& t);

    // Registers in instance unless another rating holds it.
    void OnCreate() override;
    // Fills an empty progressImage with the image on this object.
    void OnFirstFrame() override;

    // Rates currentTime (seconds) against the current catalogue entry's
    // starsTimePeriod; nothing changes without a registered controller with a
    // shape, or without a current catalogue entry.
    void SetProgress(float currentTime);

    std::shared_ptr<engine::Sprite> starOff, starOn;
    // First to third star; scenes set them as levelStars0..levelStars2, any may be empty.
    std::array<engine::Ref<engine::Image>, 3> levelStars;
    engine::Ref<engine::Image> progressImage;
    StarsNumber starsNumber = StarsNumber::ZERO;

    // The registered rating; empty again once its holder is destroyed.
    static inline engine::InstanceSlot<Progress> instance;
};

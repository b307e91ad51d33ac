/*
 * Plays one fixed animator state when its operation is called.
 */
#include "ads/play_pop_anim.h"

namespace {
// Looked up by name, so PopAnim's animator needs a state called this.
constexpr const char* kPopInState = "AdsPopIn";
}

void PlayPopAnim::Reflect(engine::TypeBuilder<PlayPopAnim>& type) {
    type.Field("PopAnim", &PlayPopAnim::PopAnim)
        .Operation("StarPopAnim", &PlayPopAnim::StarPopAnim);
}

void PlayPopAnim::StarPopAnim() {
    PopAnim->Play(kPopInState);
}

/*
 * Turns elapsed time into a star rating measured in periods of the selected shape. SetProgress
 * first checks that a shape is being traced and that the catalogue has an entry for it, then
 * updates the bar, stars and colour together and stores the rating in starsNumber, where other
 * code can read it. Missing images are skipped, so the rating is kept even when nothing can be
 * drawn.
 */
#include "album/progress.h"

#include "tracing_base/colors.h"
#include "tracing_base/tracing_controller.h"

void Progress::Reflect(engine::TypeBuilder<Progress>& t) {
    t.Field("starOff", &Progress::starOff)
        .Field("starOn", &Progress::starOn)
        .Family(&Progress::levelStars, engine::Numbered("levelStars", "", 0))
        .Field("progressImage", &Progress::progressImage)
        .Field("starsNumber", &Progress::starsNumber,
               {{"ZERO", 0}, {"ONE", 1}, {"TWO", 2}, {"THREE", 3}})
        .Operation("SetProgress", &Progress::SetProgress);
}

void Progress::OnCreate() {
    instance.Claim(*this);
}

void Progress::OnFirstFrame() {
    // An image already assigned wins; the one on this object is only the fallback.
    if (!progressImage) progressImage = gameObject().GetComponent<engine::Image>();
}

namespace {

// The bar runs from full at 0 to empty at three star periods. A period of 0
// has no such span: the bar is full at 0 and empty after, never NaN.
float BarFill(float t, int period) {
    const float span = static_cast<float>(3 * period);
    if (span == 0) return t <= 0 ? 1.0f : 0.0f;
    return 1 - t / span;
}

}  // namespace

void Progress::SetProgress(float currentTime) {
    if (!TracingController::instance || !TracingController::instance->HasShape()) return;
    auto* catalogue = ShapesManager::instance.TryGet();
    const int index = ShapesManager::Shape::selectedShapeID;
    // The selected index is static and separate from the catalogue, so it is checked against the
    // list before the current entry is read.
    if (!catalogue || index < 0 || index >= static_cast<int>(catalogue->shapes.size())) return;
    const int period = catalogue->GetCurrentShape().starsTimePeriod;
    const float t = currentTime;

    if (auto* bar = progressImage.TryGet()) bar->SetFillAmount(BarFill(t, period));

    auto setSprite = [this](int star, const std::shared_ptr<engine::Sprite>& sprite) {
        if (auto* image = levelStars[static_cast<size_t>(star)].TryGet()) image->sprite = sprite;
    };
    auto setColour = [this](const engine::Color& colour) {
        if (auto* bar = progressImage.TryGet()) bar->color = colour;
    };

    StarsNumber rating;
    // Upper bounds are inclusive: with a period of 10, 10 seconds still earns three stars, 10.5
    // and 20 earn two, and 20.5 earns one.
    if (t >= 0 && t <= static_cast<float>(period)) {
        for (int star = 0; star < 3; ++star) setSprite(star, starOn);
        setColour(Colors::greenColor);
        rating = StarsNumber::THREE;
    } else if (t > static_cast<float>(period) && t <= static_cast<float>(2 * period)) {
        // Only the third star changes here; the first two keep the sprites that earlier calls gave
        // them.
        setSprite(2, starOff);
        setColour(Colors::yellowColor);
        rating = StarsNumber::TWO;
    } else {
        setSprite(1, starOff);
        setSprite(2, starOff);
        setColour(Colors::redColor);
        rating = StarsNumber::ONE;
    }
    starsNumber = rating;
}

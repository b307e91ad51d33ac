#pragma once
// UI images: a sprite (or plain colour when none) drawn in the object's
// rectangle, whole or partly filled.
#include <memory>

#include "engine/object.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// fillOrigin values, by fill method (scene files give the number or the name).
enum class FillOriginHorizontal { Left = 0, Right = 1 };
enum class FillOriginVertical { Bottom = 0, Top = 1 };
enum class FillOrigin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image final : public ComponentImpl<Image> {
  public:
    std::string TypeName() const override { return "Image"; }

    std::shared_ptr<Sprite> sprite;      // null: a plain rectangle of the colour
    Color color{1, 1, 1, 1};             // multiplies the sprite, alpha included
    bool raycastTarget = true;           // takes pointer hits (and hides what lies below)
    bool preserveAspect = false;         // draw at the sprite's aspect, centred in the rect
    bool enabled = true;                 // a disabled image is not drawn and takes no pointers
    ImageType type = ImageType::Simple;  // scene key "imageType" ("type" names the component)
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // see the FillOrigin enums above; other numbers read as 0
    // Radial: clockwise as seen on screen (y up). From Bottom, clockwise goes
    // towards the left edge first; counter-clockwise towards the right.
    bool fillClockwise = true;

    float FillAmount() const { return fillAmount_; }
    // Keeps the amount within 0..1; NaN becomes 0 (an unset or broken value
    // shows nothing rather than everything).
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1;
};

}  // namespace engine

#pragma once
// One stroke of a traceable shape: its fill image (the first direct child
// tagged "Fill"), its start collider (the child "Start") and its number badges
// (the children tagged "Number" of the child "Numbers"), and the direction
// arrows of the child "Arrows", shown only while the path is the marked one.
#include <string>

#include "engine/coroutine.h"
#include "engine/reflect.h"

namespace engine {
class Image;
class Collider2D;
}  // namespace engine

enum class FillMethod { Radial = 0, Linear = 1, Point = 2 };
enum class ShapeType { Horizontal = 0, Vertical = 1 };

class Path : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Path>& t);

    bool flip = false;       // the linear fill runs from the other end
    bool completed = false;  // traced up to completeOffset
    FillMethod fillMethod = FillMethod::Radial;
    ShapeType type = ShapeType::Vertical;  // axis of a linear fill
    float offset = 90;                     // degrees taken off the z rotation (linear)
    float completeOffset = 0.85f;          // fill amount that counts as traced
    bool quarterRestriction = true;        // radial fill advances a quarter turn at a time
    float radialAngleOffset = 0;           // degrees taken off the radial angle

    // Runs the fill image up to full, one step of 0.02 a frame.
    void AutoFill();
    // Badges shown, not completed, fill image run down to empty.
    void Reset();
    // Marks the path as the one to trace next (start collider on, badges
    // bright, arrows shown) or not (arrows hidden).
    void SetNumbersStatus(bool status);
    // Shows or hides the child "Arrows"; a path without one has no arrows.
    void SetArrowsVisibility(bool visible);
    void SetNumbersVisibility(bool visible);
    void EnableStartCollider();
    void DisableStartCollider();

    engine::Coroutine AutoFillCoroutine();
    engine::Coroutine ReleaseCoroutine();

    // The image of the first direct child tagged "Fill"; null when there is none.
    engine::Image* FillImage() const;

    // Writes one error line naming this path the first time a fault of the
    // given kind shows, so a faulty template is reported without flooding.
    enum Fault : unsigned { kNoStart = 1, kNoNumbers = 2, kNoFill = 4, kZeroLength = 8 };
    void ReportFault(Fault fault, const std::string& what);

  private:
    engine::Collider2D* StartCollider();
    unsigned reportedFaults_ = 0;
};

#pragma once
// A traceable shape (a letter or a number): its strokes in tracing order and
// the guiding hand, an animator whose triggers are named after the shape
// object and after each stroke's hand name.
#include <string>
#include <vector>

#include "engine/reflect.h"
#include "tracing/path.h"

class Shape : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Shape>& t);

    std::vector<engine::Ref<Path>> paths;  // in tracing order
    bool completed = false;
    // Set by the generator, in the shape's own units: the drawn stroke's
    // width, the start and band collider radii, and the bounds of all that is
    // drawn or touched; the tracing screen sizes the shape by them.
    float strokeWidth = 0;
    float startRadius = 0;
    float bandRadius = 0;
    engine::Vec2 contentMin{0, 0};
    engine::Vec2 contentMax{0, 0};

    void OnFirstFrame() override;
    // Instantiation copies the list; its entries must follow into the copy.

    // Marks the path at index as the next to trace and every other as not; -1 marks none.
    void ShowPathNumbers(int index);
    // The first path not completed; -1 when all are or there are none.
    int GetCurrentPathIndex() const;
    // True when every path listed before this one is completed (and for a path
    // not in the list); false for null.
    bool IsCurrentPath(const Path* path) const;
    void EnableTracingHand();
    void DisableTracingHand();
    // The object's name up to the first "-".
    std::string GetTitle() const;
    // The path's object name with every "Path" replaced by the title (A-1-2 for Path-1-2 of A).
    std::string HandName(const Path& path) const;
};

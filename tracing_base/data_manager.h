#pragma once
// The tracing progress of every shape in the preferences store: stars, lock
// and the colour each path was last traced with. Static operations only;
// every call goes straight to the store and every write is saved at once
// (or with the rest of an open Prefs::Batch).
#include <optional>
#include <string>

#include "engine/math.h"
#include "tracing_base/shapes_manager.h"

class DataManager {
  public:
    // prefix + "-Shape-" + ID + "-Stars", e.g. Numbers-Shape-4-Stars.
    static std::string GetStarsStrKey(int ID);
    // prefix + "-Shape-" + ID + "-isLocked".
    static std::string GetLockedStrKey(int ID);
    // prefix + "-Shape-" + shapeID + "-Path-" + from + "-" + to.
    static std::string GetPathStrKey(int shapeID, int from, int to);

    static void SaveShapeStars(int ID, StarsNumber stars);
    // ZERO when nothing is stored.
    static StarsNumber GetShapeStars(int ID);
    // False (unlocked) when nothing is stored.
    static bool IsShapeLocked(int ID);
    static void SaveShapeLockedStatus(int ID, bool isLocked);
    static void SaveShapePathColor(int ID, int from, int to, engine::Color color);
    // Opaque white when nothing is stored.
    static engine::Color GetShapePathColor(int ID, int from, int to);
    // How closely the last completed trace kept to the strokes, in whole
    // percent, under a key of our own beside the stars:
    // prefix + "-Shape-" + ID + "-Accuracy", e.g. Numbers-Shape-4-Accuracy.
    static std::string GetAccuracyStrKey(int ID);
    // Stores percent clamped into 0..100, replacing any earlier value.
    static void SaveShapeAccuracy(int ID, int percent);
    // Nothing when no accuracy is stored (progress from before it was
    // measured); a stored value outside 0..100 is clamped.
    static std::optional<int> GetShapeAccuracy(int ID);

    // Progress is never wiped; kept as the operation the screens call.
    static void ResetGame();
};

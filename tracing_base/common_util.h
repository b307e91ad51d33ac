#pragma once
// Static helpers shared by the tracing screen and the album: tag searches over
// direct children, switching children on and off, one-shot sounds on a
// temporary object, rectangle sizes and two-digit number texts.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math.h"
#include "engine/object.h"

enum class StarsNumber;  // tracing_base/shapes_manager.h

class CommonUtil {
  public:
    // The first direct child of theParent (in child order) tagged childTag; null
    // for an empty tag or parent, or when there is none. Grandchildren are not searched.
    static engine::GameObject* FindChildByTag(const engine::GameObject* theParent,
                                              const std::string& childTag);
    // Every direct child tagged childTag, in child order; empty for an empty tag or parent.
    static std::vector<engine::GameObject*> FindChildrenByTag(const engine::GameObject* theParent,
                                                              const std::string& childTag);
    // Every active object of the current world carrying tag, sorted by name
    // with CompareSceneObjects.
    static std::vector<engine::GameObject*> FindSceneObjectsOfTag(const std::string& tag);
    // Negative, 0 or positive as a's name sorts before, with or after b's.
    static int CompareSceneObjects(const engine::GameObject* a, const engine::GameObject* b);
    // Activates / deactivates every direct child; nothing for a null transform.
    static void EnableChildern(engine::GameObject* transform);
    static void DisableChildern(engine::GameObject* transform);
    // Decimal text with a leading "0" below 10 (7 -> "07", 12 -> "12").
    static std::string IntToString(int value);
    // Plays the clip once from a new object "one shot audio" at postion, which
    // is destroyed after the clip's length. Nothing for a null clip or volume 0.
    static void PlayOneShotClipAt(const std::shared_ptr<engine::AudioClip>& audioClip,
                                  engine::Vec3 postion, float volume);
    // x = world position x, y = screen height - world position y, width and
    // height = the rectangle's size times the overall scale.
    static engine::Rect RectTransformToScreenSpace(const engine::GameObject& transform);

    // ---- progress-store conversions --------------------------------------
    // StarsNumber <-> int, bool <-> int and colour <-> text belong to the
    // progress store; they are declared here and implemented in album/.
    // ZERO..THREE give 0..3; a value outside the enumeration gives -1.
    static int ShapeStarsNumberEnumToIntNumber(StarsNumber stars);
    // 1, 2, 3 give ONE, TWO, THREE; every other integer gives ZERO.
    static StarsNumber IntNumberToShapeStarsNumberEnum(int number);
    // 1 for true, 0 for false.
    static int TrueFalseBoolToZeroOne(bool value);
    // True only for 1.
    static bool ZeroOneToTrueFalseBool(int value);
    // "r,g,b,a": each component the shortest text that reads back as the same
    // float, with "." as decimal point whatever the process locale.
    static std::string ColorToStringRGBA(engine::Color color);
    // Reads "r,g,b,a"; parts beyond the fourth are ignored. Empty text gives
    // (0,0,0,0); fewer than four parts or a part that is not a number gives
    // (0,0,0,0) and one log line saying why.
    static engine::Color StringRGBAToColor(const std::string& text);
    // ---- end of progress-store conversions -------------------------------
};

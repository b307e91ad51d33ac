#pragma once
// The two kinds of case table the small lesson scripts share: switch cases
// (which objects are showing after some operations) and sound cases (what the
// sources started and stopped). Each family's test file instantiates them
// with its own cases.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/lessons/lesson_scene.h"

namespace lessontest {

// An object of a case: its name, which is also the name of the script field
// that points at it (unless it is unlisted), and whether it starts active.
struct Placed {
    std::string name;
    bool listed = true;
    bool active = false;
};
inline Placed On(std::string name) {
    return {std::move(name), true, true};
}
inline Placed Off(std::string name) {
    return {std::move(name), true, false};
}
// Present in the scene but left out of the script's fields.
inline Placed Unlisted(std::string name, bool active = false) {
    return {std::move(name), false, active};
}
// prefix<n>suffix for n = 1 ... count, listed, active when n is in `active`.
std::vector<Placed> NumberedObjects(const std::string& prefix, int count, const Active& active,
                                    const std::string& suffix = "");

struct SwitchCase {
    std::string name;
    std::string type;
    std::vector<Placed> objects;
    std::vector<std::string> operations;
    std::set<std::string> activeAfter;  // of the objects placed
    json fields = json::object();       // other fields of the script
};
void PrintTo(const SwitchCase& c, std::ostream* os);

class SwitchTest : public LessonScene, public ::testing::WithParamInterface<SwitchCase> {};

struct SoundCase {
    std::string name;
    std::string type;
    std::vector<Placed> sources;     // audio sources; unlisted ones stay out of the fields
    std::vector<std::string> clips;  // clip fields set, each playing the clip of its name
    std::vector<std::string> operations;
    // "source:start:clip" and "source:stop", oldest first, over all sources.
    std::vector<std::string> events;
    std::vector<Placed> objects = {};
    json fields = json::object();
};
void PrintTo(const SoundCase& c, std::ostream* os);

class SoundTest : public LessonScene, public ::testing::WithParamInterface<SoundCase> {};

// Test names from the cases' own names.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

}  // namespace lessontest

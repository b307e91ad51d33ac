/*
 * Turns rows of the case tables into lesson scenes and checks what the scripts do in them. Both
 * tests keep one order: objects and their field references first, then the script that takes those
 * fields, then the load, then the operations in table order. The result is read after the last
 * operation, as a set of active objects or a list of sound events, and the log must hold no errors
 * by then.
 */
#include "tests/lessons/case_tables.h"

namespace lessontest {

std::vector<Placed> NumberedObjects(const std::string& prefix, int count, const Active& active,
                                    const std::string& suffix) {
    std::vector<Placed> out;
    // NumberedObjects("L", 3, {2}) gives L1, L2 and L3 with L2 active; a number in active above
    // count has no effect.
    for (int n = 1; n <= count; ++n)
        out.push_back({prefix + std::to_string(n) + suffix, true, active.count(n) > 0});
    return out;
}

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(SwitchTest, LeavesTheExpectedObjectsShowing) {
    const SwitchCase& c = GetParam();
    json fields = c.fields;
    for (const Placed& o : c.objects) {
        if (o.listed)
            AddField(fields, o.name, o.active);
        else
            AddObject(o.name, o.active);
    }
    AddScript(c.type, fields);
    Load();
    for (const std::string& op : c.operations) Call(c.type, op);
    std::set<std::string> active;
    for (const Placed& o : c.objects)
        if (IsActive(o.name)) active.insert(o.name);
    // A placed object missing from activeAfter must be inactive, so the comparison checks both
    // states.
    EXPECT_EQ(active, c.activeAfter);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_P(SoundTest, StartsAndStopsTheExpectedClips) {
    const SoundCase& c = GetParam();
    json fields = c.fields;
    for (const Placed& s : c.sources) {
        AddSource(s.name);
        if (s.listed) fields[s.name] = Ref(s.name);
    }
    for (const std::string& clip : c.clips) fields[clip] = Clip(clip);
    for (const Placed& o : c.objects) {
        if (o.listed)
            AddField(fields, o.name, o.active);
        else
            AddObject(o.name, o.active);
    }
    AddScript(c.type, fields);
    Load();
    for (const std::string& op : c.operations) Call(c.type, op);
    std::vector<std::string> events;
    // Events of all sources share one list, so the expected strings also fix the order between
    // sources.
    for (const engine::AudioEvent& e : mixer->Events()) {
        if (e.kind == engine::AudioEventKind::Start) events.push_back(e.path + ":start:" + e.clip);
        if (e.kind == engine::AudioEventKind::Stop) events.push_back(e.path + ":stop");
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace lessontest

// Every screen a child holds, portrait and landscape, phone and tablet: every
// tile and button lies inside the screen, and no two interactive rectangles
// (buttons, cards, the shape's strokes) or stroke badges overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scenes/scenes_kit.h"

namespace {

using scenes::json;

// Edges are kept instead of a width and height, so the overlap, inside and union checks compare
// them directly. The name is the object's path and serves the failure messages.
struct Box {
    std::string name;
    float x0, y0, x1, y1;  // screen pixels
};

constexpr float kSlack = 0.5f;  // rounding of the layout

// Boxes that touch, or reach into each other by no more than kSlack, count as apart. With a.x1 =
// 100, a box starting at 99.6 passes since 99.6 < 99.5 is false, while one starting at 99 overlaps
// if the vertical ranges meet as well.
bool Overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 - kSlack && b.x0 < a.x1 - kSlack && a.y0 < b.y1 - kSlack &&
           b.y0 < a.y1 - kSlack;
}

// Turns the dump's x, y, width and height into edges without changing units. That is enough for
// canvas objects; the shape's objects are in world units and have to go through FromWorld.
Box ScreenBox(const json& o) {
    const json& r = o["worldRect"];
    const float x = r[0], y = r[1], w = r[2], h = r[3];
    return {o["path"], x, y, x + w, y + h};
}

// World units (the camera's) to screen pixels.
Box FromWorld(const json& dump, const json& o) {
    const json& camera = dump["camera"];
    const float height = camera["screen"][1], width = camera["screen"][0];
    // The view is twice orthographicSize high, and one scale serves both axes. On a 1280x720
    // screen with size 5 this gives 720 / 10 = 72 pixels per unit, so with the camera at the
    // origin the world point (1, 1) lands at (712, 432).
    const float ppu = height / (2 * camera["orthographicSize"].get<float>());
    const float cx = camera["position"][0], cy = camera["position"][1];
    Box b = ScreenBox(o);
    return {b.name, (b.x0 - cx) * ppu + width / 2, (b.y0 - cy) * ppu + height / 2,
            (b.x1 - cx) * ppu + width / 2, (b.y1 - cy) * ppu + height / 2};
}

// Active and not shrunk to nothing (a closed dialog has scale 0).
bool Shown(const json& o) {
    if (!o["activeInHierarchy"].get<bool>() || !o.contains("worldRect")) return false;
    const json& r = o["worldRect"];
    return r[2].get<float>() > 0 && r[3].get<float>() > 0;
}

bool HasComponent(const json& o, const char* type) {
    return scenes::FindComponent(o, type) != nullptr;
}

// Matches only at the start of the path. The slash at the end of prefixes such as "ShapeParent/"
// keeps out the parent itself and siblings whose names merely begin alike.
bool Under(const json& o, const std::string& prefix) {
    return o["path"].get<std::string>().rfind(prefix, 0) == 0;
}

void ExpectInside(const Box& b, int w, int h, const std::string& where) {
    EXPECT_TRUE(b.x0 >= -kSlack && b.y0 >= -kSlack && b.x1 <= w + kSlack && b.y1 <= h + kSlack)
        << where << ": " << b.name << " [" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1
        << "] leaves the screen";
}

void ExpectApart(const std::vector<Box>& boxes, const std::string& where) {
    // Starting j after i compares each pair once and never a box with itself: 16 boxes make 120
    // checks.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i], boxes[j]))
                << where << ": " << boxes[i].name << " overlaps " << boxes[j].name;
}

// One box around all the shape's strokes (fill images) and badges.
Box ShapeBox(const json& dump, std::vector<Box>& badges) {
    // The box starts inside out, so the first stroke or badge replaces all four edges. It stays
    // that way if nothing matches, which is why the caller asserts that badges were found before
    // using it.
    Box all{"the shape", 1e9f, 1e9f, -1e9f, -1e9f};
    for (const json& o : dump["objects"]) {
        if (!Under(o, "ShapeParent/") || !Shown(o)) continue;
        const bool badge = o["tag"] == "Number";
        if (o["tag"] != "Fill" && !badge) continue;
        const Box b = FromWorld(dump, o);
        if (badge) badges.push_back(b);
        all = {all.name, std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
               std::max(all.y1, b.y1)};
    }
    return all;
}

using scenes::Screen;
const Screen kScreens[] = {{720, 1280}, {1280, 720}, {1024, 768}, {2400, 1080}, {1080, 2400}};

std::string Where(const char* scene, const Screen& s) {
    return std::string(scene) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
}

}  // namespace

// Every button and card inside the screen, none overlapping another or the
// shape; the shape's badges apart from each other.
void ExpectTracingScreenFits(const json& dump, int width, int height, const std::string& where) {
    std::vector<Box> interactive;
    for (const json& o : dump["objects"]) {
        // The shape's own objects are left out here and join later as one box, since its strokes
        // may meet each other.
        if (!Shown(o) || Under(o, "ShapeParent/")) continue;
        const std::string name = o["path"];
        if (HasComponent(o, "Button") || name == "Canvas/SideLeft" || name == "Canvas/SideRight" ||
            name == "Canvas/TopBar/WriteText")
            interactive.push_back(ScreenBox(o));
    }
    // The minimum of 16 keeps the checks below from passing merely because few objects were found.
    // A failed ASSERT leaves only this helper; the calling test carries on with its next screen.
    ASSERT_GE(interactive.size(), 8u + 5u + 3u) << where;
    for (const Box& b : interactive) ExpectInside(b, width, height, where);
    std::vector<Box> badges;
    const Box shape = ShapeBox(dump, badges);
    ASSERT_FALSE(badges.empty()) << where;
    ExpectInside(shape, width, height, where);
    interactive.push_back(shape);
    ExpectApart(interactive, where);
    // The badges lie within the shape's box, so they are compared only among themselves and not
    // with the interactive boxes.
    ExpectApart(badges, where);
}

TEST(Layout, TracingScreenFitsAndNothingOverlaps) {
    for (const Screen& s : kScreens) {
        const json dump = scenes::RunApp({"Game", 20, s.width, s.height});
        ASSERT_FALSE(dump.is_null());
        ExpectTracingScreenFits(dump, s.width, s.height, Where("Game", s));
    }
}

// Phones and tablets by their pixels and density, from a 4.7" phone to a
// 12.9" tablet, each both ways up: the sizes a finger meets on the live screen.
TEST(Layout, TracingTargetsHaveTheirSizeInMillimetres) {
    struct Device {
        int width, height;
        float dpi;
    };
    const Device devices[] = {{750, 1334, 326},  {2532, 1170, 460}, {2796, 1290, 460},
                              {2266, 1488, 326}, {2160, 1620, 264}, {2732, 2048, 264}};
    for (const Device& d : devices)
        for (const bool turned : {false, true}) {
            const int w = turned ? d.height : d.width, h = turned ? d.width : d.height;
            scenes::Run run{"Game", 20, w, h};
            run.dpi = d.dpi;
            const json dump = scenes::RunApp(run);
            ASSERT_FALSE(dump.is_null());
            const std::string where = Where("Game", {w, h}) + " at " + std::to_string(d.dpi);
            const json& camera = dump["camera"];
            // Pixels per world unit times millimetres per pixel. For a height of 1334 at 326 dpi
            // and a camera size of 5 that is 133.4 * 25.4 / 326, about 10.4 mm for one unit.
            const float mmPerWorld = static_cast<float>(h) /
                                     (2 * camera["orthographicSize"].get<float>()) * 25.4f / d.dpi;
            // Gives the width of the circle's bounds in millimetres. A missing object or collider
            // gives 0, which fails the minimum sizes below instead of stopping the loop.
            auto collider = [&](const char* path) {
                const json* o = scenes::FindPath(dump, path);
                const json* c = o ? scenes::FindComponent(*o, "CircleCollider2D") : nullptr;
                return c ? c->at("bounds")[2].get<float>() * mmPerWorld : 0.0f;
            };
            const float start = collider("ShapeParent/A/Paths/Path-1-2/Start");
            // Halved to a radius: the start circle is judged by its full width, the band by its
            // reach to one side.
            const float band = collider("ShapeParent/A/Paths/Path-1-2/Body") / 2;
            // The crossbar lies flat, so its box is as tall as the stroke is wide.
            const json* bar = scenes::FindPath(dump, "ShapeParent/A/Paths/Path-5-6/Fill");
            ASSERT_NE(bar, nullptr) << where;
            const json& r = (*bar)["worldRect"];
            const float stroke = std::min(r[2].get<float>(), r[3].get<float>()) * mmPerWorld;
            EXPECT_GE(start, 9) << where;
            EXPECT_GE(band, 6) << where;
            EXPECT_GE(stroke, 5) << where;
            // The shape fills most of the short side (more than half of it).
            std::vector<Box> badges;
            const Box shape = ShapeBox(dump, badges);
            const float shortSide = static_cast<float>(std::min(w, h));
            // The shape's longer side is measured against the screen's shorter one, so a narrow
            // letter passes by its height. On 750x1334 it must span at least 375 pixels.
            EXPECT_GE(std::max(shape.x1 - shape.x0, shape.y1 - shape.y0), 0.5f * shortSide)
                << where;
            ExpectTracingScreenFits(dump, w, h, where);
            // Writes the measured stroke into the test report under the screen's name; it checks
            // nothing.
            RecordProperty(where, std::to_string(stroke) + " mm stroke");
        }
}

TEST(Layout, AlbumPageFitsAndNothingOverlaps) {
    for (const Screen& s : kScreens) {
        const json dump = scenes::RunApp({"Album", 40, s.width, s.height});
        ASSERT_FALSE(dump.is_null());
        const std::string where = Where("Album", s);
        std::vector<Box> boxes;
        int tiles = 0;
        for (const json& o : dump["objects"]) {
            if (!Shown(o)) continue;
            const std::string name = o["path"];
            // The first page's tiles; later pages wait off screen.
            const bool tile =
                Under(o, "Canvas/Slider/Groups/Group-01/Shape-") &&
                name.find('/', std::string("Canvas/Slider/Groups/Group-01/").size()) ==
                    std::string::npos;
            tiles += tile;
            // Other buttons under the slider are skipped, as they belong to tiles or to pages off
            // screen. Each object adds at most one box, so nothing is compared with itself.
            if (tile || (HasComponent(o, "Button") && !Under(o, "Canvas/Slider/")) ||
                name == "Canvas/Header/StarsBadge" || name == "Canvas/Header/Title")
                boxes.push_back(ScreenBox(o));
        }
        EXPECT_EQ(tiles, 12) << where;
        for (const Box& b : boxes) ExpectInside(b, s.width, s.height, where);
        ExpectApart(boxes, where);
    }
}

TEST(Layout, StartScreenFitsTheScreen) {
    for (const Screen& s : kScreens) {
        // Ten frames stay far below the five seconds after which the menu replaces this scene.
        const json dump = scenes::RunApp({"Logo", 10, s.width, s.height});
        ASSERT_FALSE(dump.is_null());
        for (const char* name : {"Canvas/TitleFrame/Title", "Canvas/Blocks", "Canvas/Subtitle"}) {
            const json* o = scenes::FindPath(dump, name);
            ASSERT_NE(o, nullptr) << name;
            ExpectInside(ScreenBox(*o), s.width, s.height, Where("Logo", s));
        }
    }
}

#pragma once
// The scene-file JSON of a shape template and of the animator controllers its
// shape and number badges run (see docs/scene-format.md and
// engine/anim/animator_controller.h for the formats).
//
// Template tree (names and tags the tracing scripts and the album rely on):
//   <Name>            Canvas (world space), Shape (paths in order), Animator
//     Guide           the whole shape drawn faintly under the strokes
//     Paths
//       Path-<a>-<b>  tag "Path": Path script, rectangle sized to the stroke
//         Fill        tag "Fill": the stroke's image, filled as it is traced
//         Start       tag "Start": circle collider at the stroke's start
//         Numbers     badges, tag "Number": circle image, order label, Animator ("Select")
//         Arrows      the way to go: arrow images along the stroke, switched off
//                     (the tracing screen shows the marked stroke's)
//         Body        tag "Collider": circle colliders along the stroke
//     TracingHand     the guiding hand the shape's animator moves along a stroke
//     Collider        nothing the tracing needs; the album switches it off
#include <string>

#include <nlohmann/json.hpp>

#include "tools/shapegen/file_names.h"
#include "tools/shapegen/shape_layout.h"

namespace shapegen {

// Asset paths as the templates name them (relative to the asset root).
struct AssetPaths {
    std::string handSprite = "baked/sprites/hand.png";
    std::string badgeSprite = "baked/sprites/circle.png";
    std::string pictureFolder = "baked/shapes/sprites";
    std::string controllerFolder = "baked/anim/shapes";

    std::string ShapeController(const std::string& shape) const {
        return controllerFolder + "/" + ShapeFileStem(shape) + ".json";
    }
    std::string BadgeController() const { return controllerFolder + "/badge.json"; }
    std::string Picture(const ArcPicture& picture) const {
        return pictureFolder + "/" + picture.FileName();
    }
    std::string ArrowPicture() const { return pictureFolder + "/" + kArrowPictureFile; }
};

nlohmann::json BuildTemplate(const ShapeLayout& shape, const LayoutSettings& settings,
                             const AssetPaths& assets);
// Triggers: the shape's name, each path's hand name, "Completed". States:
// "Idle", one per path named by its hand name (the hand moves along the
// stroke, start to end, a few times, then hides), "Completed" (a pulse).
nlohmann::json BuildShapeController(const ShapeLayout& shape);
// The bool "Select": "Selected" pulses the badge, "Idle" rests it.
nlohmann::json BuildBadgeController();

}  // namespace shapegen

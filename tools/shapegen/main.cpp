// shapegen: stroke models -> shape templates, their animator controllers and
// the pictures of their arcs.
//
//   shapegen --model assets/strokes/shapes.json --out <build>/assets/baked [--prefix baked]
//
// Writes, under --out:
//   shapes/<Name>.json           one template per shape (scene-file JSON, one root);
//                                small letters' as small_<name>.json (file_names.h)
//   shapes/sprites/*.png         white arcs of rings, one per kind of arc, and the
//                                direction arrow (arc_picture.h)
//   anim/shapes/<Name>.json      the shape's animator controller (inline clips)
//   anim/shapes/badge.json       the number badges' controller
//   shapes/index.json            the shape names and template paths in model order (last)
// Asset paths inside the files start with --prefix, the folder's name under the
// asset root.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "tools/shapegen/arc_picture.h"
#include "tools/shapegen/shape_layout.h"
#include "tools/shapegen/stroke_model.h"
#include "tools/shapegen/template_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPicturePixels = 512;
constexpr int kArrowPixels = 128;

// Rewrites a file only when its text changes, so unchanged outputs keep their times.
bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == text) return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool WriteJson(const fs::path& path, const nlohmann::json& j, std::string& error) {
    return WriteText(path, j.dump(1) + "\n", error);
}

int Usage() {
    std::cerr << "usage: shapegen --model FILE --out DIR [--prefix PREFIX]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string model, out, prefix = "baked";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        if (a == "--model")
            model = argv[++i];
        else if (a == "--out")
            out = argv[++i];
        else if (a == "--prefix")
            prefix = argv[++i];
        else
            return Usage();
    }
    if (model.empty() || out.empty()) return Usage();

    std::string error;
    shapegen::ModelSet models;
    if (!shapegen::ReadModelFile(model, models, error)) {
        std::cerr << "shapegen: " << error << "\n";
        return 1;
    }
    const fs::path outDir(out);
    std::error_code ec;
    // The folders are this tool's alone: files of shapes no longer made (or
    // made under another name) must not linger beside the new ones.
    for (const auto& [emptied, made] :
         {std::pair{"shapes", "shapes/sprites"}, std::pair{"anim/shapes", "anim/shapes"}}) {
        fs::remove_all(outDir / emptied, ec);
        if (!ec) fs::create_directories(outDir / made, ec);
        if (ec) {
            std::cerr << "shapegen: cannot make " << (outDir / made).string()
                      << " afresh: " << ec.message() << "\n";
            return 1;
        }
    }

    shapegen::LayoutSettings settings;
    shapegen::AssetPaths assets;
    assets.handSprite = prefix + "/sprites/hand.png";
    assets.badgeSprite = prefix + "/sprites/circle.png";
    assets.pictureFolder = prefix + "/shapes/sprites";
    assets.controllerFolder = prefix + "/anim/shapes";

    std::map<std::string, shapegen::ArcPicture> pictures;  // by file name
    nlohmann::json names = nlohmann::json::array(), templates = nlohmann::json::array();
    for (const shapegen::ShapeModel& shape : models.shapes) {
        shapegen::ShapeLayout layout;
        if (!shapegen::LayOut(shape, models.height, settings, layout, error)) {
            std::cerr << "shapegen: " << model << ": " << error << "\n";
            return 1;
        }
        for (const shapegen::PathLayout& p : layout.paths)
            if (p.fill == shapegen::FillKind::Radial) pictures[p.picture.FileName()] = p.picture;
        const std::string file = shapegen::ShapeFileStem(shape.name) + ".json";
        if (!WriteJson(outDir / "shapes" / file, shapegen::BuildTemplate(layout, settings, assets),
                       error) ||
            !WriteJson(outDir / "anim" / "shapes" / file, shapegen::BuildShapeController(layout),
                       error)) {
            std::cerr << "shapegen: " << error << "\n";
            return 1;
        }
        names.push_back(shape.name);
        templates.push_back(prefix + "/shapes/" + file);
    }
    if (!WriteJson(outDir / "anim" / "shapes" / "badge.json", shapegen::BuildBadgeController(),
                   error)) {
        std::cerr << "shapegen: " << error << "\n";
        return 1;
    }
    for (const auto& [file, picture] : pictures)
        if (!shapegen::WriteArcPng((outDir / "shapes" / "sprites" / file).string(), picture,
                                   kPicturePixels, error)) {
            std::cerr << "shapegen: " << error << "\n";
            return 1;
        }
    if (!shapegen::WriteArrowPng(
            (outDir / "shapes" / "sprites" / shapegen::kArrowPictureFile).string(), kArrowPixels,
            error)) {
        std::cerr << "shapegen: " << error << "\n";
        return 1;
    }
    if (!WriteJson(outDir / "shapes" / "index.json",
                   {{"shapes", std::move(names)}, {"templates", std::move(templates)}}, error)) {
        std::cerr << "shapegen: " << error << "\n";
        return 1;
    }
    std::cout << "shapegen: " << models.shapes.size() << " shapes, " << pictures.size()
              << " arc pictures in " << outDir.string() << "\n";
    return 0;
}

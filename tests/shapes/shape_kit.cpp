/*
 * Builds a temporary asset folder for the test run and gives each test a loader over it. A global
 * environment makes the folder before the first test, links it to the build's baked output and
 * deletes it after the last. ShapeWorld::SetUp registers the components, then opens the database
 * and the loader that Template and Instantiate go through. The other helpers carry model points
 * into a live shape's world: the layout first, then the root's transform.
 */
#include "tests/shapes/shape_kit.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "album/register.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/scene/core_components.h"
#include "engine/ui/ui.h"
#include "tools/shapegen/file_names.h"
#include "tracing/register.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace shapes_test {

namespace fs = std::filesystem;

namespace {

// The sprites the templates name that another tool bakes: white stand-ins.
const char* const kForeignSprites[] = {"hand.png", "circle.png"};

// One asset root for the whole run: baked/shapes and baked/anim lead to the
// build's generated folders, baked/sprites holds the stand-ins.
class AssetRoot : public ::testing::Environment {
  public:
    static const std::string& Path() { return path_; }

    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        path_ =
            (fs::temp_directory_path() / ("kids-shapes-" + std::to_string(::getpid()))).string();
        const fs::path baked = fs::path(path_) / "baked";
        // A run that died may have left a folder under the same id, and the links below cannot be
        // made over existing ones. The parent "baked" must exist before them too.
        fs::remove_all(path_);
        fs::create_directories(baked / "sprites");
        fs::create_directory_symlink(fs::path(KIDS_BAKED_DIR) / "shapes", baked / "shapes");
        fs::create_directory_symlink(fs::path(KIDS_BAKED_DIR) / "anim", baked / "anim");
        const unsigned char white[4 * 4 * 4] = {255, 255, 255, 255};
        for (const char* name : kForeignSprites)
            if (!stbi_write_png((baked / "sprites" / name).string().c_str(), 4, 4, 4, white, 16))
                throw std::runtime_error(std::string("cannot write a stand-in for ") + name);
    }
    // remove_all deletes the links themselves and does not follow them, so the build's folders
    // survive. The error code keeps a failed clean-up from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }

  private:
    // Empty until SetUp has run, which is after the test parameters are made, so code that lists
    // parameters cannot use it.
    static inline std::string path_;
};

// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// environment and deletes it.
[[maybe_unused]] ::testing::Environment* const kRoot =
    ::testing::AddGlobalTestEnvironment(new AssetRoot);

void RegisterOnce() {
    // The static's initialiser runs on the first call only, so later fixtures in the same process
    // register nothing twice.
    static const bool done = [] {
        engine::RegisterCoreComponents();
        engine::RegisterUiComponents();
        engine::RegisterAnimComponents();
        engine::RegisterAudioComponents();
        RegisterTracingScripts();
        RegisterAlbumScripts();
        return true;
    }();
    (void)done;
}

}  // namespace

std::vector<std::string> ExpectedNames() {
    return testkit::CatalogueNames();
}

// GoogleTest accepts only letters, digits and underscores here, and each result must be unique.
std::string ParamName(const std::string& shape) {
    return "Shape_" + shape;
}

void ShapeWorld::SetUp() {
    RegisterOnce();
    // The loader is built over *assets, so the database has to come first.
    assets = std::make_unique<engine::AssetDatabase>(AssetRoot::Path());
    loader = std::make_unique<engine::SceneLoader>(world, *assets);
}

engine::GameObject* ShapeWorld::Template(const std::string& name) {
    return loader->LoadTemplate("baked/shapes/" + shapegen::ShapeFileStem(name) + ".json");
}

engine::GameObject& ShapeWorld::Instantiate(const std::string& name) {
    engine::GameObject* t = Template(name);
    // Throwing ends the test with the shape's name instead of dereferencing null below.
    if (!t) throw std::runtime_error("template " + name + " did not load");
    return world.Instantiate(*t);
}

engine::Vec2 ShapeWorld::ToWorld(const engine::GameObject& root,
                                 const shapegen::ShapeLayout& layout, shapegen::Point model) {
    const shapegen::Point t = layout.ToTemplate(model);
    return root.TransformPoint({static_cast<float>(t.x), static_cast<float>(t.y), 0}).XY();
}

std::vector<engine::Vec2> ShapeWorld::Samples(const engine::GameObject& root,
                                              const shapegen::ShapeLayout& layout,
                                              const shapegen::Stroke& stroke, int n) {
    std::vector<engine::Vec2> points;
    // n must be at least 1, as it is the divisor. With n = 4 the parameters are 0, 0.25, 0.5, 0.75
    // and 1; the cast keeps the division from truncating to 0.
    for (int i = 0; i <= n; ++i)
        points.push_back(ToWorld(root, layout, stroke.At(static_cast<double>(i) / n)));
    return points;
}

float ShapeWorld::WorldPerModel(const engine::GameObject& root,
                                const shapegen::ShapeLayout& layout) {
    // Takes the x scale alone, so it holds for a root scaled evenly. A layout scale of 100 under a
    // root scale of 0.01 gives 1.
    return static_cast<float>(layout.scale) * root.lossyScale().x;
}

}  // namespace shapes_test

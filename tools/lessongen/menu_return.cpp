#include "tools/lessongen/scene_parts.h"

namespace lessongen {
namespace {

constexpr const char* kRoot = "MenuReturn";

std::string Under(const std::string& path) {
    return std::string(kRoot) + "/" + path;
}

}  // namespace

json MenuReturnTemplate(const content::Content& content, const SceneTable& table,
                        const Assets& assets) {
    const std::string fade = Under("Canvas/Fade");
    const std::string home = Under("Canvas/Home");
    // As the menu leaves for a scene: the fade learns the index, then fades out
    // and loads it at its end.
    const std::vector<json> leave = {
        Bind(fade, "MenuToLoad", "FadeToLevel", Index(table, content.menu.scene)),
        Bind(fade, "AnimationsControl", "StarSFadeIn")};

    Node canvas("Canvas");
    // The same home button as the lessons' bar, in the same corner.
    canvas.Child(
        IconButton("Home", {70, -60, 100, 100, 0, 1}, assets.Sprite("sprites/home.png"), leave)
            .Add(Animator("anim/flow/home_button.json"))
            .Add(Script("StarControlButton", {{"AnimatorHomeButtonControl", Ref(home)}})));
    canvas.Child(Node("Fade")
                     .Fill()
                     .Add(Colour("#1b2a4a00", false))
                     .Add(Animator("anim/flow/fade.json"))
                     .Add(Script("MenuToLoad"))
                     .Add(Script("AnimationsControl", {{"FadeAnim", Ref(fade)}}))
                     .Add(FadeSound(assets, Under("Sound"))));
    json canvasJson = CanvasJson(std::move(canvas));
    // Above the scene's own canvas, so the button and the fade cover it.
    canvasJson["components"][0]["sortOrder"] = 10;

    json root = Node(kRoot).Child(Node("Sound").Add(AudioSource())).ToJson();
    root["children"].push_back(std::move(canvasJson));
    root["children"].push_back(BackKey(leave));
    return {{"objects", {root}}};
}

}  // namespace lessongen

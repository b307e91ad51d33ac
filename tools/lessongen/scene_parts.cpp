#include "tools/lessongen/scene_parts.h"

#include <stdexcept>

namespace lessongen {

using content::Category;

using content::Category;
using content::Item;
using content::Kind;
using content::Voice;

int Index(const SceneTable& table, const std::string& name) {
    const int index = table.IndexOf(name);
    // MakeBuildList has checked every name the scenes use.
    if (index < 0) throw std::logic_error("scene " + name + " is not in the build list");
    return index;
}

json Camera(const std::string& background) {
    return {{"name", "Main Camera"},
            {"tag", "MainCamera"},
            {"position", {0, 0, -10}},
            {"components",
             {{{"type", "Camera"}, {"orthographicSize", 5}, {"background", background}}}}};
}

Node Sounds(const Assets& assets) {
    Node sounds("Sounds");
    sounds.Child(Node("Learn").Add(AudioSource()));
    sounds.Child(Node("Learn2").Add(AudioSource()));
    sounds.Child(Node("Effect").Add(AudioSource()));
    sounds.Child(Node("Music").Add(AudioSource(assets.Effect("music_loop"), true, true)));
    return sounds;
}

// The music switch: one flag for the whole run, shown by the bar's two buttons.
Node MusicSwitch() {
    return Node("Music").Add(
        Script("Sound_Control", {{"Music", Ref(kMusic)},
                                 {"Sound_On", Ref(std::string(kBar) + "/MusicOn")},
                                 {"Sound_Off", Ref(std::string(kBar) + "/MusicOff")}}));
}

json FadeSound(const Assets& assets, const std::string& source) {
    return Script("NewFaidSound", {{"EffectSound", Ref(source)},
                                   {"FaidEffectSound", assets.Effect("whoosh")},
                                   {"FaidEffectSound2", assets.Effect("whoosh")}});
}

// A full-screen panel that fades out as soon as it is shown and loads the
// scene its loader holds at the end.
Node LoadingFade(const std::string& name, const Assets& assets) {
    return Node(name)
        .Fill()
        .Inactive()
        .Add(Colour("#1b2a4a00"))
        .Add(Animator("anim/flow/fade_on_show.json"))
        .Add(Script("MenuToLoad"))
        .Add(FadeSound(assets));
}

Node FadeInPanel() {
    return Node("FadeIn")
        .Fill()
        .Add(Colour("#1b2a4a", false))
        .Add(Animator("anim/flow/fade_in.json"))
        .Add(Script("End_Disable", {{"ToDisable", Ref(kFadeIn)}}));
}

// The three fade panels of the ad manager: normal, behind a starting
// interstitial, and after it closed.
void AddAdFades(Node& canvas, const Assets& assets) {
    canvas.Child(LoadingFade("FadeNormal", assets));
    canvas.Child(Node("FadeAds")
                     .Fill()
                     .Inactive()
                     .Add(Colour("#1b2a4a00"))
                     .Add(Animator("anim/flow/hold_dark.json")));
    canvas.Child(LoadingFade("FadeAfterAd", assets));
}

// Leaving for another scene behind the ad manager's fade: both loading panels
// learn the index first, then the ad manager shows one of the fades.
std::vector<json> LeaveThroughAd(int index) {
    return {Bind(kFadeNormal, "MenuToLoad", "FadeToLevel", index),
            Bind(kFadeAfterAd, "MenuToLoad", "FadeToLevel", index),
            Bind(kAdManager, "NewAdManager", "DisplayInterstitial")};
}

// Reachability picks the bar's dot; the ad manager runs only when online.
Node AdsRoot(bool withManager) {
    Node ads("Ads");
    json fields = {{"Green", Ref(std::string(kBar) + "/Online")},
                   {"Reed", Ref(std::string(kBar) + "/Offline")}};
    if (withManager) {
        fields["AdManager"] = Ref(kAdManager);
        ads.Child(Node("AdManager")
                      .Inactive()
                      .Add(Script("NewAdManager", {{"Source1", Ref(kLearn)},
                                                   {"Source2", Ref(kLearn2)},
                                                   {"Source3", Ref(kEffect)},
                                                   {"AudioS1", Ref(kMusic)},
                                                   {"Faid_Panel", Ref(kFadeAfterAd)},
                                                   {"Faid_Panel_NORMAL", Ref(kFadeNormal)},
                                                   {"Faid_Panel_ads_clon", Ref(kFadeAds)}})));
    } else {
        fields["AdManager"] = Ref("Ads/Banner");
        ads.Child(Node("Banner").Inactive().Add(Script("NewAdBanners")));
    }
    ads.Add(Script("ConnexionControl", fields));
    return ads;
}

Node IconButton(const std::string& name, const Box& box, const json& sprite,
                std::vector<json> onClick) {
    return Node(name).At(box).Add(Image(sprite)).Add(Button(std::move(onClick)));
}

// The music switch's two buttons and the connectivity dots, top right.
Node TextButton(const std::string& name, const Box& box, const std::string& label, int size,
                const std::string& ink, std::vector<json> onClick, const Assets& assets) {
    return Node(name)
        .At(box)
        .Add(Panel(assets.Sprite("sprites/panel.png"), "#f4f7fb"))
        .Add(Button(std::move(onClick)))
        .Child(Node("Label").Fill().Add(Text(label, size, ink)));
}

void AddBarRight(Node& bar, const Assets& assets) {
    bar.Child(IconButton("MusicOn", {-70, -60, 96, 96, 1, 1}, assets.Sprite("sprites/speaker.png"),
                         {Bind("Music", "Sound_Control", "MusicPause")}));
    bar.Child(IconButton("MusicOff", {-70, -60, 96, 96, 1, 1},
                         assets.Sprite("sprites/speaker_off.png"),
                         {Bind("Music", "Sound_Control", "MusicPlay")})
                  .Inactive());
    bar.Child(Node("Online")
                  .At({-150, -30, 26, 26, 1, 1})
                  .Inactive()
                  .Add(Image(assets.Sprite("sprites/circle.png"), "#36c25a", false)));
    bar.Child(Node("Offline")
                  .At({-150, -30, 26, 26, 1, 1})
                  .Inactive()
                  .Add(Image(assets.Sprite("sprites/circle.png"), "#e04848", false)));
}

json BackKey(std::vector<json> bindings) {
    // The back key's event list holds records with the target under "target";
    // Its argument is text; a whole number in it reaches an int operation.
    for (json& b : bindings) {
        b["target"] = {{"object", b["object"]}};
        b.erase("object");
        if (b.contains("argument") && b["argument"].is_number_integer())
            b["argument"] = std::to_string(b["argument"].get<int>());
    }
    return Node("BackKey").Add(Script("EscapeEvent", {{"escapeEvent", bindings}})).ToJson();
}

Node Title(const std::string& text) {
    return Node("Title").At({0, 300, 700, 90}).Add(Text(text, 60, "#34495e"));
}

json CanvasJson(Node canvas) {
    json j = canvas.Fill().ToJson();
    j["components"] = {{{"type", "Canvas"},
                        {"renderMode", "ScreenSpaceOverlay"},
                        {"scaleMode", "ScaleWithScreenSize"},
                        {"referenceResolution", {1280, 720}},
                        {"matchWidthOrHeight", 0.5}}};
    return j;
}

std::string RangeTitle(const Category& category, const content::Range& range) {
    if (range.first == 1 && range.count == static_cast<int>(category.items.size()))
        return category.title;
    return category.title + " " + category.items[static_cast<size_t>(range.first - 1)].key + "-" +
           category.items[static_cast<size_t>(range.first + range.count - 2)].key;
}

// The top bar of lessons and checks: home (through the ad manager), and the
// music switch; reset and dance where the screen has them.
Node ScreenBar(int menuIndex, bool withLessonTools, const Assets& assets) {
    Node bar("Bar");
    bar.Fill();
    bar.Child(IconButton("Home", {70, -60, 100, 100, 0, 1}, assets.Sprite("sprites/home.png"),
                         LeaveThroughAd(menuIndex))
                  .Add(Animator("anim/flow/home_button.json"))
                  .Add(Script("StarControlButton",
                              {{"AnimatorHomeButtonControl", Ref(std::string(kBar) + "/Home")}})));
    if (withLessonTools) {
        bar.Child(IconButton("Reset", {190, -60, 90, 90, 0, 1}, assets.Sprite("sprites/reset.png"),
                             {Bind("Reset", "ResetLearnAll", "ResetALL")}));
        bar.Child(IconButton("Dance", {300, -60, 90, 90, 0, 1}, assets.Sprite("sprites/party.png"),
                             {Bind("Dance", "LetterDanceControl", "StartLetterDance")}));
    }
    AddBarRight(bar, assets);
    return bar;
}

}  // namespace lessongen

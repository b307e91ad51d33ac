// The menu: the consent prompt in front on the first start, two pages of six
// big picture buttons swapped by MenuControl, the tracing album, the bar of
// home, close and star buttons with the close and rate panels, the exit
// question, the music switch, the grown-ups settings button, the
// connectivity dot and the banner.
#include "tools/lessongen/scene_parts.h"

namespace lessongen {

namespace {

using content::Category;

// These paths are plain strings that must match the names MenuScene gives its nested nodes;
// renaming the Fade, Menu or Pages node there means changing them here as well.
constexpr const char* kFade = "Canvas/Fade";
constexpr const char* kPages = "Canvas/Menu/Pages";
// Serves as the scene name for both the table lookup and TargetOf.
constexpr const char* kAlbum = "Album";

// What a menu button shows and says for the scene it leads to.
struct Target {
    std::string title;
    json picture;
    json voice;  // null: the button says nothing
};

// Looks the scene up among the lessons first, then the checks, then the two fixed screens, and the
// first match wins. An unknown name still gets a button, with the raw scene name as its title; it
// is Index, called for the same name in MenuScene, that throws when the build list lacks it.
Target TargetOf(const content::Content& content, const std::string& scene, const Assets& assets) {
    for (const content::Lesson& lesson : content.lessons)
        if (lesson.scene == scene) {
            // The lesson's category has to exist in the content, since the result of Find is
            // dereferenced directly.
            const Category& c = *content.Find(lesson.items.category);
            // RangeTitle gives the plain category title when the lesson covers every item, else
            // adds the first and last keys: first 11 with count 10 in a category of 20 takes the
            // keys at positions 10 and 19.
            return {RangeTitle(c, lesson.items), assets.Sprite(content::PictureSprite(c.picture)),
                    assets.Clip(content::TitleVoice(c.name))};
        }
    for (const content::Check& check : content.checks)
        if (check.scene == scene) {
            // The voice clip is looked up by the check's scene name, while the label shows its
            // title.
            return {check.title, assets.Sprite("sprites/balloon_red.png"),
                    assets.Clip(content::TitleVoice(check.scene))};
        }
    if (scene == kAlbum) return {"Tracing", assets.Sprite("sprites/pencil.png"), nullptr};
    if (scene == content.menu.scene)
        return {"Back", assets.Sprite("sprites/arrow_left.png"), nullptr};
    return {scene, assets.Sprite("sprites/star_full.png"), nullptr};
}

// Leaving the menu: the fade learns the index and plays its fade-out, whose
// end loads the scene. No interstitial is shown from the menu.
std::vector<json> LeaveThroughFade(int index) {
    return {Bind(kFade, "MenuToLoad", "FadeToLevel", index),
            Bind(kFade, "AnimationsControl", "StarSFadeIn")};
}

// The name is used twice, as the node's name and as the last part of the path its own sound
// binding targets, so the returned node must be placed under Pages with that name unchanged.
Node CategoryButton(const std::string& name, const Box& box, const Target& target, int index,
                    const Assets& assets) {
    std::vector<json> onClick;
    Node button(name);
    button.At(box).Add(Panel(assets.Sprite("sprites/panel.png"), "#ffffff"));
    // Script and binding are added together or not at all, so a button without a voice has no
    // binding to a script it lacks.
    if (!target.voice.is_null()) {
        button.Add(
            Script("Animation_Sound", {{"SourceSound1", Ref(kLearn)}, {"Sound1", target.voice}}));
        // Listed ahead of the leaving bindings, so the voice comes first in the click list.
        onClick.push_back(Bind(std::string(kPages) + "/" + name, "Animation_Sound", "StratSound1"));
    }
    for (json& b : LeaveThroughFade(index)) onClick.push_back(std::move(b));
    button.Add(Button(onClick));
    // The picture is no raycast target, and Text never is one, which leaves the panel as the
    // button's only press surface.
    button.Child(
        Node("Picture").At({0, 25, 110, 110}).Add(Image(target.picture, "#ffffff", false)));
    button.Child(Node("Label").At({0, -68, 240, 44}).Add(Text(target.title, 26, "#34495e")));
    return button;
}

// One question of the exit prompt, with its yes, no and close answers.
Node Question(int n, const std::string& text, const Assets& assets) {
    // Appended to the No and Close answers only: they also run OutCloseButtonOn, as the rate
    // panel's buttons do, while Yes runs ExitControlOk alone.
    const std::vector<json> hide = {Bind("Controls", "ControlButton", "OutCloseButtonOn")};
    auto answer = [&](const std::string& op) {
        std::vector<json> bindings = {Bind("Exit", "NewExitControl2", op)};
        if (op != "ExitControlOk") bindings.insert(bindings.end(), hide.begin(), hide.end());
        return bindings;
    };
    // The number must agree with the Que1 to Que3 references in exitFields below. Each question
    // starts hidden, and NewExitControl2 holds the references to them.
    Node q("Que" + std::to_string(n));
    q.At({0, 0, 760, 420}).Inactive().Add(Panel(assets.Sprite("sprites/panel.png"), "#fffbe6"));
    q.Child(Node("Text").At({0, 80, 680, 140}).Add(Text(text, 50, "#34495e")));
    q.Child(IconButton("Yes", {-150, -60, 120, 120}, assets.Sprite("sprites/star_full.png"),
                       answer("ExitControlOk"))
                .Child(Node("Label").At({0, -80, 200, 44}).Add(Text("Yes", 38, "#27ae60"))));
    q.Child(IconButton("No", {150, -60, 120, 120}, assets.Sprite("sprites/home.png"),
                       answer("ExitControlNo"))
                .Child(Node("Label").At({0, -80, 200, 44}).Add(Text("No", 38, "#c0392b"))));
    q.Child(Node("Close")
                .At({340, 170, 70, 70})
                .Add(Colour("#e74c3c"))
                .Add(Button(answer("ExitControlClose")))
                .Child(Node("X").Fill().Add(Text("X", 40, "#ffffff"))));
    return q;
}

}  // namespace

// Builds the canvas subtrees first, then the root objects that hold the scripts, and joins the two
// only through path strings. A target scene that is missing from the table makes Index throw, so
// no scene is returned.
json MenuScene(const content::Content& content, const SceneTable& table, const Assets& assets) {
    // Each name is both a button's node name and a field of MenuControl, so the two stay in step;
    // the second page reuses the names with a "2" at the end.
    const std::vector<std::string>& fields = MenuFields();
    Node pages("Pages");
    pages.Fill();
    json menuControl = json::object();
    for (int page = 0; page < 2; ++page) {
        const std::vector<std::string>& targets =
            page == 0 ? content.menu.firstPage : content.menu.secondPage;
        // Each page list needs at least as many scenes as there are fields, because targets is
        // indexed by the field's number.
        for (size_t i = 0; i < fields.size(); ++i) {
            const std::string name = fields[i] + (page == 0 ? "" : "2");
            // Three columns 380 apart and two rows: i = 2 gives x = 380, y = 115, and i = 4 gives
            // x = 0, y = -85. A seventh field would land on top of the fourth, as everything from
            // i = 3 on shares the lower row.
            const Box box{-380.0 + 380.0 * static_cast<double>(i % 3), i < 3 ? 115.0 : -85.0, 250,
                          180};
            Node button = CategoryButton(name, box, TargetOf(content, targets[i], assets),
                                         Index(table, targets[i]), assets);
            // Only the first page is visible at the start; MenuControl receives references to both
            // pages' buttons.
            if (page == 1) button.Inactive();
            pages.Child(std::move(button));
            menuControl[name] = Ref(std::string(kPages) + "/" + name);
        }
    }
    // Only the picture is used from this target; the album has no voice, so its button binds just
    // the leaving steps.
    const Target album = TargetOf(content, kAlbum, assets);

    Node menu("Menu");
    // Starts hidden so that the consent prompt comes first; the scripts on Consent and OpenMenu
    // hold the reference to it.
    menu.Fill().Inactive();
    menu.Child(Node("Title").At({0, 300, 700, 90}).Add(Text("Kids Learning", 64, "#ffffff")));
    menu.Child(std::move(pages));
    // The last two box values are the anchor, here the bottom right corner, so x = -80 and y = 120
    // put the centre 80 in from the right edge and 120 up.
    menu.Child(IconButton("More", {-80, 120, 110, 110, 1, 0},
                          assets.Sprite("sprites/arrow_right.png"),
                          {Bind("MenuPages", "MenuControl", "EtaMenuSwitch"),
                           Bind("MenuPages", "MenuControl", "SwitchMenu"),
                           Bind("Sounds", "PlaySoundMenu", "StarDrop1")})
                   .Add(Animator("anim/flow/next_button.json")));
    menu.Child(IconButton("Album", {80, 120, 110, 110, 0, 0}, album.picture,
                          LeaveThroughFade(Index(table, kAlbum))));

    Node bar("Bar");
    bar.Fill();
    // Home carries the index of the menu's own scene, so pressing it here loads this same scene
    // again through the fade.
    bar.Child(
        IconButton("Home", {70, -60, 100, 100, 0, 1}, assets.Sprite("sprites/home.png"),
                   {Bind("Controls", "ControlButton", "StartHomeButtonOn"),
                    Bind(kFade, "MenuToLoad", "FadeToLevel", Index(table, content.menu.scene)),
                    Bind(kFade, "AnimationsControl", "StarSFadeIn")})
            .Add(Animator("anim/flow/home_button.json"))
            .Add(Script("StarControlButton",
                        {{"AnimatorHomeButtonControl", Ref(std::string(kBar) + "/Home")}})));
    // Opens the exit question with the same binding as the back key further down.
    bar.Child(IconButton("Close", {190, -60, 90, 90, 0, 1}, assets.Sprite("sprites/close.png"),
                         {Bind("Controls", "ControlButton", "StartCloseButtonOn"),
                          Bind("Exit", "NewExitControl2", "Question_Start")}));
    bar.Child(IconButton("Star", {300, -60, 90, 90, 0, 1}, assets.Sprite("sprites/star_full.png"),
                         {Bind("Controls", "ControlButton", "StartStarButtonOn"),
                          Bind("Links", "NewRateUs", "urlLinkReatUs")})
                  .Add(Animator("anim/flow/star_button.json")));
    // The parents' settings, behind the parental gate.
    bar.Child(TextButton("Settings", {-300, -60, 200, 72, 1, 1}, "Grown-ups", 30, "#2c3e50",
                         {Bind("Settings", "SettingsButton", "OpenSettings")}, assets));
    // Adds the music buttons and the connectivity dots, which MusicSwitch and AdsRoot refer to by
    // their paths under Canvas/Bar.
    AddBarRight(bar, assets);

    // Slid in by the close button; the rate panel only on every 22nd press.
    Node closePanel("ClosePanel");
    // Neither this panel nor the rate panel is made inactive, so keeping them out of view is left
    // to the slide_panel animator.
    closePanel.At({0, 0, 1280, 720}).Add(Animator("anim/flow/slide_panel.json"));
    closePanel.Child(TextButton("Privacy", {0, 110, 200, 70, 0.5, 0}, "Privacy", 34, "#2c3e50",
                                {Bind("Links", "PrivacyURL", "urlLinkPrivacy")}, assets));
    Node ratePanel("RatePanel");
    ratePanel.At({0, 0, 700, 360}).Add(Animator("anim/flow/slide_panel.json"));
    ratePanel.Child(Node("Card").Fill().Add(Panel(assets.Sprite("sprites/panel.png"), "#fff3c4")));
    ratePanel.Child(
        Node("Text").At({0, 90, 640, 90}).Add(Text("Do you like the app?", 48, "#34495e")));
    ratePanel.Child(IconButton("Rate", {-110, -60, 130, 130},
                               assets.Sprite("sprites/star_full.png"),
                               {Bind("Links", "ReatUsURL", "urlLinkReatUs"),
                                Bind("Controls", "ControlButton", "OutCloseButtonOn")}));
    ratePanel.Child(IconButton("Later", {110, -60, 110, 110},
                               assets.Sprite("sprites/arrow_right.png"),
                               {Bind("Controls", "ControlButton", "OutCloseButtonOn")}));

    // This is only the container at Canvas/Exit. Bindings to "Exit" mean the root object of the
    // same name that carries NewExitControl2.
    Node exit("Exit");
    exit.Fill();
    exit.Child(Question(1, "Do you want to leave?", assets));
    exit.Child(Question(2, "Are you done playing?", assets));
    exit.Child(Question(3, "Time to say goodbye?", assets));

    Node consent("Consent");
    consent.Fill()
        .Add(Colour("#1b2a4acc"))
        .Add(Script("ADS_OK", {{"AdsControl", Ref("Ads")},
                               {"MENU", Ref("Canvas/Menu")},
                               {"FAID_INTRO", Ref(kFadeIn)}}))
        .Add(Script("AcceptAds", {{"AdsControl", Ref("Ads")}}))
        .Add(Script("PlayPopAnim", {{"PopAnim", Ref("Canvas/Consent/Card")}}));
    Node card("Card");
    card.At({0, 0, 900, 480})
        .Add(Panel(assets.Sprite("sprites/panel.png"), "#ffffff"))
        .Add(Animator("anim/flow/pop_in.json"));
    card.Child(Node("Heading").At({0, 160, 820, 80}).Add(Text("Hello, grown-ups!", 52, "#2c3e50")));
    card.Child(Node("Text")
                   .At({0, 50, 820, 120})
                   .Add(Text("This free app shows ads made for children.", 36, "#34495e")));
    card.Child(TextButton("Accept", {-180, -130, 260, 100}, "OK", 44, "#27ae60",
                          {Bind("Canvas/Consent", "ADS_OK", "AdsConfirmation")}, assets));
    // The second answer lets the child in just the same.
    card.Child(TextButton("Decline", {180, -130, 260, 100}, "No, thanks", 40, "#c0392b",
                          {Bind("Canvas/Consent", "AcceptAds", "NoAdsConfirmation"),
                           Bind("Canvas/Consent/OpenMenu", "SetOffRev", "SetMOff"),
                           Bind("Canvas/Consent/OpenIntro", "SetOffRev", "SetMOff")},
                          assets));
    consent.Child(std::move(card));
    // A binding names an object, a script type and an operation, so two SetOffRev scripts on one
    // object could not be told apart; each target therefore gets its own helper node.
    consent.Child(Node("OpenMenu").Add(Script("SetOffRev", {{"Mobject", Ref("Canvas/Menu")}})));
    consent.Child(Node("OpenIntro").Add(Script("SetOffRev", {{"Mobject", Ref(kFadeIn)}})));

    // Later children lie in front of earlier ones, which is why the background is added first and
    // the consent prompt last.
    Node canvas("Canvas");
    canvas.Child(Node("Background").Fill().Add(Colour("#7fc8f8", false)));
    canvas.Child(std::move(menu));
    canvas.Child(std::move(bar));
    canvas.Child(std::move(closePanel));
    canvas.Child(std::move(ratePanel));
    canvas.Child(std::move(exit));
    // Hidden until used; NewExitControl2 gets it through its FaidAnime field.
    canvas.Child(Node("ExitFade")
                     .Fill()
                     .Inactive()
                     .Add(Colour("#1b2a4a00"))
                     .Add(Animator("anim/flow/exit_fade.json"))
                     .Add(Script("NewExitApp")));
    // FadeInPanel is active by default. Here it is held back, so that the fade-in waits for the
    // consent answer instead of running behind the prompt.
    canvas.Child(FadeInPanel().Inactive());
    // Stays active all the time, which works because it is fully transparent and no raycast
    // target, so presses reach the buttons behind it. Its scripts sit on this one node because the
    // leaving bindings all address kFade.
    canvas.Child(Node("Fade")
                     .Fill()
                     .Add(Colour("#1b2a4a00", false))
                     .Add(Animator("anim/flow/fade.json"))
                     .Add(Script("MenuToLoad"))
                     .Add(Script("AnimationsControl", {{"FadeAnim", Ref(kFade)}}))
                     .Add(FadeSound(assets)));
    canvas.Child(std::move(consent));

    Node sounds = Sounds(assets);
    // Sits on the Sounds root itself, where the More button's StarDrop1 binding looks for it.
    sounds.Add(
        Script("PlaySoundMenu", {{"AudioMenu", Ref(kEffect)}, {"Drop1", assets.Effect("drop")}}));
    Node controls("Controls");
    // Mind the pairing: CloseControllButton takes the rate panel and HomeCloseControllButton the
    // close panel.
    controls.Add(
        Script("ControlButton", {{"HomeControllButton", Ref(std::string(kBar) + "/Home")},
                                 {"CloseControllButton", Ref("Canvas/RatePanel")},
                                 {"HomeCloseControllButton", Ref("Canvas/ClosePanel")},
                                 {"StarControllButton", Ref(std::string(kBar) + "/Star")}}));
    json exitFields = {{"Que1", Ref("Canvas/Exit/Que1")},
                       {"Que2", Ref("Canvas/Exit/Que2")},
                       {"Que3", Ref("Canvas/Exit/Que3")},
                       {"FaidAnime", Ref("Canvas/ExitFade")},
                       {"Sound_S", Ref(kEffect)},
                       {"OK_Sound", assets.Effect("correct")},
                       {"NO_Sound", assets.Effect("click")},
                       {"Sound_Learn1", Ref(kLearn)},
                       {"Sound_Learn2", Ref(kLearn2)}};

    json objects = json::array();
    objects.push_back(Camera("#7fc8f8"));
    objects.push_back(sounds.ToJson());
    objects.push_back(MusicSwitch().ToJson());
    objects.push_back(Node("MenuPages").Add(Script("MenuControl", menuControl)).ToJson());
    objects.push_back(controls.ToJson());
    objects.push_back(Node("Exit").Add(Script("NewExitControl2", exitFields)).ToJson());
    // ReatUsURL and NewRateUs are both bound with the operation urlLinkReatUs, so the script name
    // in the binding decides which one runs: the star button uses NewRateUs, the rate panel
    // ReatUsURL.
    objects.push_back(Node("Links")
                          .Add(Script("ReatUsURL"))
                          .Add(Script("NewRateUs"))
                          .Add(Script("PrivacyURL"))
                          .ToJson());
    objects.push_back(Node("Settings").Add(Script("SettingsButton")).ToJson());
    objects.push_back(BackKey({Bind("Exit", "NewExitControl2", "Question_Start")}));
    // Passing false gives the banner child instead of the ad manager, whose fade panels this
    // canvas does not have.
    json ads = AdsRoot(false).ToJson();
    ads["active"] = false;  // the consent prompt switches it on once answered
    objects.push_back(ads);
    // CanvasJson sets the component list itself, so a component added directly to canvas above
    // would be lost.
    objects.push_back(CanvasJson(std::move(canvas)));
    return {{"objects", objects}};
}

}  // namespace lessongen

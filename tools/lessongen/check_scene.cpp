/*
 * Turns a check into scene JSON: an intro, then for each item a question B with three balloons,
 * one of them right, and an answer A with the picture, the word and a button onward. The loop
 * builds these nodes and at the same time fills the controller's fields with paths to them, so the
 * root script can be added only after it. Paths and button bindings are plain strings, which must
 * match the node names and nesting used here.
 */
#include "tools/lessongen/scene_parts.h"

namespace lessongen {

namespace {

using content::Category;
using content::Item;
using content::Kind;
using content::Voice;

// Pictures are asked for by their word, letters and numbers by their key.
std::string ItemLabel(const Category& category, const Item& item) {
    return category.kind == Kind::Pictures ? item.word : item.key;
}

}  // namespace

json CheckScene(const content::Content& content, const content::Check& check,
                const SceneTable& table, const Assets& assets) {
    const std::vector<const Item*> items = content.ItemsOf(check);
    const int count = static_cast<int>(items.size());
    const int menu = Index(table, content.menu.scene);
    // LearnControl2 gets a second sound per item in place of the balloon fields, and its balloons
    // hide themselves. NumberControl ends on a home button, while the others go from the last item
    // back to the first.
    const bool balloonFields = check.controller != "LearnControl2";
    const bool endsAtLast = check.controller == "NumberControl";
    // The check must have at least one part and its category must exist, as the pointer is used
    // directly. It supplies the intro's picture.
    const Category& first = *content.Find(check.parts.front().category);

    json controller = {{"SourceAlphabet", Ref(kLearn)}, {"Intro", Ref("Canvas/Intro")}};
    Node list("Items");
    list.Fill();
    const double balloonX[] = {-330, 0, 330};
    for (int i = 1; i <= count; ++i) {
        const Item& item = *items[static_cast<size_t>(i - 1)];
        const Category& category = *content.CategoryOf(&item);
        const std::string base = "Canvas/Items/" + Numbered("Item", i);
        // The right balloon moves with the item: items 1, 2, 3, 4 put it at balloon 1, 2, 3, 1.
        // The formula for nextRight below must stay the same as this one.
        const int right = (i - 1) % 3;
        const std::string rightPath = base + "/B/Balloon" + std::to_string(right + 1);
        const std::string burstPath = base + "/B/Burst";
        const std::string si = std::to_string(i);
        controller["AL" + si] = Ref(base + "/A");
        controller["BL" + si] = Ref(base + "/B");
        controller["LearnSound" + si] = assets.Clip(ItemVoice(category, item, Voice::Name));
        if (balloonFields) {
            controller["Ballon" + si] = Ref(burstPath);
            controller["BallonBob" + si] = Ref(rightPath);
        } else {
            controller["LearnSecondSound" + si] =
                assets.Clip(ItemVoice(category, item, Voice::Sentence));
        }

        // B and A both start inactive, which leaves the intro as the content on screen when the
        // scene loads.
        Node b("B");
        b.Fill().Inactive();
        b.Child(Node("Question")
                    .At({0, 250, 900, 80})
                    .Add(Text("Pop the balloon: " + ItemLabel(category, item), 54, "#8e44ad")));
        b.Child(IconButton("Speaker", {-60, 165, 100, 100}, assets.Sprite("sprites/speaker.png"),
                           {Bind("Check", check.controller, "StarLearnSound")}));
        if (!balloonFields)
            b.Child(IconButton("Speaker2", {60, 165, 100, 100},
                               assets.Sprite("sprites/sparkles.png"),
                               {Bind("Check", check.controller, "StarSecondLearnSound")}));
        // One balloon carries the item, the other two carry other items.
        for (int k = 0; k < 3; ++k) {
            // Wrong balloons take items further along the list. With ten items, item 1 has its own
            // label at k 0, items[14 % 10 = 4] at k 1 and items[21 % 10 = 1] at k 2. The count
            // cannot be zero here, since the outer loop would not run.
            const int shown = k == right ? i - 1 : (i - 1 + 7 * (k + 1)) % count;
            const Item& label = *items[static_cast<size_t>(shown)];
            const Category& labelCategory = *content.CategoryOf(&label);
            // Three neighbouring numbers modulo 4 are never equal, so the balloons of one question
            // use three different entries.
            const std::string colour = kBalloonColours[(i + k) % 4];
            Node balloon("Balloon" + std::to_string(k + 1));
            balloon.At({balloonX[k], -40, 200, 280})
                .Add(Image(assets.Sprite("sprites/balloon_" + colour + ".png")));
            // Labels of one or two bytes, such as A or 12, are drawn large; longer ones get the
            // small size to fit the balloon.
            const std::string text = ItemLabel(labelCategory, label);
            balloon.Child(Node("Label")
                              .At({0, 30, 200, 120})
                              .Add(Text(text, text.size() > 2 ? 34 : 90, "#ffffff")));
            if (k == right) {
                std::vector<json> pop = {Bind("Check", "PlaySound", "StarBallonPop"),
                                         Bind("Check", check.controller, "LearnACheck")};
                if (!balloonFields) {
                    // No balloon fields on this controller: the balloon hides itself.
                    balloon.Add(Script("End_Disable", {{"ToDisable", Ref(rightPath)}}))
                        .Add(Script("Start_Light", {{"LightGood", Ref(burstPath)}}));
                    // Both scripts sit on the balloon itself, so the burst is lit first and the
                    // balloon disabled last.
                    pop.push_back(Bind(rightPath, "Start_Light", "StartLightGood"));
                    pop.push_back(Bind(rightPath, "End_Disable", "Disable_Me"));
                }
                balloon.Add(Button(pop));
            } else {
                // A wrong balloon is not bound to the controller, so tapping it plays an effect
                // without moving the check on.
                balloon.Add(Button({Bind("Check", "EffectSoundToPlay", "StartEffectSound")}));
            }
            b.Child(std::move(balloon));
        }
        b.Child(Node("Burst")
                    .At({balloonX[right], -20, 220, 220})
                    .Inactive()
                    .Add(Image(assets.Sprite("sprites/sparkles.png"), "#ffffff", false)));

        // The next item's balloon comes back before it is asked again (after a wrap).
        const int next = i % count + 1;
        // After item 3 next is 4; after item 10 of 10 it is 10 % 10 + 1 = 1.
        const std::string nextBase = "Canvas/Items/" + Numbered("Item", next);
        const int nextRight = (next - 1) % 3;
        Node a("A");
        a.At({0, -250, 960, 140})
            .Inactive()
            .Add(Panel(assets.Sprite("sprites/panel.png"), "#fffbe6", false));
        a.Add(Script("Show_FIx",
                     {{"Show_Letter", Ref(nextBase + "/B/Balloon" + std::to_string(nextRight + 1))},
                      {"Hid_Letter", Ref(nextBase + "/B/Burst")}}));
        a.Child(
            Node("Picture")
                .At({-380, 0, 120, 120})
                .Add(Image(assets.Sprite(content::PictureSprite(item.picture)), "#ffffff", false)));
        a.Child(Node("Word").At({-60, 0, 480, 100}).Add(Text(item.word, 56, "#27ae60")));
        std::vector<json> onNext;
        // The icon of the button below repeats this condition, so that home is shown exactly when
        // the button leaves for the menu.
        if (endsAtLast && i == count) {
            onNext = LeaveThroughAd(menu);
        } else {
            // The next item is put back first and LearnBCheck comes last, so the question opens
            // with its balloon whole and its burst hidden.
            onNext = {Bind(base + "/A", "Show_FIx", "Show_Fix"),
                      Bind(base + "/A", "Show_FIx", "Hide_Letter"),
                      Bind("Check", check.controller, "LearnBCheck")};
        }
        a.Child(IconButton("Next", {380, 0, 120, 120},
                           assets.Sprite(endsAtLast && i == count ? "sprites/home.png"
                                                                  : "sprites/arrow_right.png"),
                           onNext)
                    .Add(Animator("anim/flow/next_button.json")));

        Node holder(Numbered("Item", i));
        holder.Fill().Child(std::move(b)).Child(std::move(a));
        list.Child(std::move(holder));
    }

    Node intro("Intro");
    intro.Fill();
    intro.Child(Node("Heading").At({0, 170, 900, 110}).Add(Text(check.title, 76, "#8e44ad")));
    intro.Child(
        Node("Picture")
            .At({0, -10, 220, 220})
            .Add(Image(assets.Sprite(content::PictureSprite(first.picture)), "#ffffff", false)));
    intro.Child(IconButton("Start", {0, -220, 150, 150}, assets.Sprite("sprites/balloon_red.png"),
                           {Bind("Check", "PlaySound", "StarBlowingUp"),
                            Bind("Check", check.controller, "LearnBCheck")}));

    Node canvas("Canvas");
    canvas.Child(Node("Background").Fill().Add(Colour("#f3e9ff", false)));
    canvas.Child(std::move(intro));
    canvas.Child(std::move(list));
    canvas.Child(ScreenBar(menu, false, assets));
    canvas.Child(FadeInPanel());
    // The fades go in while the canvas is still a node: CanvasJson below takes it by move, so
    // nothing can be added afterwards.
    AddAdFades(canvas, assets);

    Node root("Check");
    // The three scripts share the root object named Check, which the bindings above use as their
    // target.
    root.Add(Script(check.controller, controller))
        .Add(Script("PlaySound", {{"AudioS", Ref(kEffect)},
                                  {"BlowingUp", assets.Effect("inflate")},
                                  {"BallonPop", assets.Effect("pop")}}))
        .Add(Script("EffectSoundToPlay", {{"AudioSourceEffect", Ref(kEffect)},
                                          {"EffectSoundToPLay", assets.Effect("wrong")},
                                          {"EffectSoundToPLay2", assets.Effect("correct")},
                                          {"EffectSoundToPLay3", assets.Effect("click")}}));
    json objects = json::array();
    objects.push_back(Camera("#f3e9ff"));
    objects.push_back(Sounds(assets).ToJson());
    objects.push_back(MusicSwitch().ToJson());
    objects.push_back(root.ToJson());
    objects.push_back(AdsRoot(true).ToJson());
    objects.push_back(BackKey(LeaveThroughAd(menu)));
    objects.push_back(CanvasJson(std::move(canvas)));
    return {{"objects", objects}};
}

}  // namespace lessongen

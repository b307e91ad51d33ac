/*
 * Turns a lesson into scene JSON: one panel per item, of which the first starts visible, and a
 * pager to move between them. LessonScene picks LetterPanel, NumberPanel or PicturePanel by the
 * category's kind, and each wires its scripts, sounds and buttons below its PanelPaths prefix.
 * While adding the panels, LessonScene collects their paths for the pager, the reset and the dance
 * scripts, which become separate root objects afterwards. Object paths and script names are
 * strings, so a node renamed in one place must be renamed in each path that points to it.
 */
#include <algorithm>
#include <iterator>

#include "tools/lessongen/scene_parts.h"

namespace lessongen {

namespace {

using content::Category;
using content::Item;
using content::Kind;
using content::Voice;

// The colour of each lesson's background, by category kind.
std::string Background(Kind kind) {
    switch (kind) {
        case Kind::Letters:
            return "#fff4d6";
        case Kind::Numbers:
            return "#e3f4ff";
        case Kind::Pictures:
            return "#e6f8e0";
    }
    return "#ffffff";
}

// --- lesson panels ---

struct PanelPaths {
    std::string panel;  // "Canvas/Panels/Panel01"
    std::string Of(const std::string& child) const { return panel + "/" + child; }
};

// Hidden until the child taps: each panel's Start_Light script has this node as its LightGood, and
// the lesson's reset lists it too.
Node StarReward(const Assets& assets) {
    return Node("Star")
        .At({0, 215, 110, 110})
        .Inactive()
        .Add(Image(assets.Sprite("sprites/star_full.png"), "#ffffff", false));
}

// Each panel passes its own box, so that the hand lies near the thing to tap. The panels' scripts
// find the node by the name Hand.
Node Hand(const Box& box, const Assets& assets) {
    return Node("Hand")
        .At(box)
        .Add(Image(assets.Sprite("sprites/hand.png"), "#ffffff", false))
        .Add(Animator("anim/lessons/hand.json"));
}

// The glyphs are white; each letter screen inks its letter in the next colour.
const char* const kLetterInks[] = {"#e74c3c", "#e67e22", "#27ae60", "#2f80ed", "#8e44ad"};

// Big and small letter, a balloon in the screen's colour to pop, the hand
// pointing at it, the picture and the word; the letter, word and picture
// sounds.
Node LetterPanel(const Category& category, const Item& item, int n, const PanelPaths& p,
                 const Assets& assets) {
    // The key must start with a capital A to Z, since the small letter comes from the distance
    // between the cases: 'C' - 'A' + 'a' is 'c'.
    const char letter = item.key[0];
    const std::string L(1, letter);
    const std::string small(1, static_cast<char>(letter - 'A' + 'a'));
    // Balloons repeat after four panels and inks after five, so the pairs shift: panel 5 has
    // balloon 1 with ink 4, panel 6 has balloon 2 with ink 0.
    const int balloon = (n - 1) % 4 + 1;
    const std::string ink = kLetterInks[(n - 1) % std::size(kLetterInks)];

    json buttons = {{"SourceLearn", Ref(kLearn)}, {"LetterToShow", L}};
    // The letter is part of the field name: for A these are Letter_SoundA, Letter_SoundA_txt and
    // Letter_SoundA_Icon, holding the letter's name, the word and the sentence.
    buttons["Letter_Sound" + L] = assets.Clip(ItemVoice(category, item, Voice::Name));
    buttons["Letter_Sound" + L + "_txt"] = assets.Clip(ItemVoice(category, item, Voice::Word));
    buttons["Letter_Sound" + L + "_Icon"] = assets.Clip(ItemVoice(category, item, Voice::Sentence));

    // Current and previous fields, such as HandAnimator and PrevHandAnimator, point to the same
    // node, because each panel has its own hand and balloon.
    json letters = {{"SourceAlphabet", Ref(kLearn)},
                    {"SourceEffect", Ref(kEffect)},
                    {"EffectSound", assets.Effect("pop")},
                    {"LetterToShow", L},
                    {"BallonToShow", balloon},
                    {"BallonGlobal", Ref(p.Of("Balloons"))},
                    {"LastBallonGlobal", Ref(p.Of("Balloons"))},
                    {"HandAnimator", Ref(p.Of("Hand"))},
                    {"PrevHandAnimator", Ref(p.Of("Hand"))},
                    {"HandToCntrol", Ref(p.Of("Hand"))},
                    {"GlobalLettersAnimator", Ref(p.Of("Letters"))},
                    {"LearnIconAnimator", Ref(p.Of("Picture"))},
                    {"LearnEXAMPLE", Ref(p.Of("Example"))}};
    // Just the fields for this letter and balloon are set. Panel 6 with the letter F fills LearnF,
    // LearnFSmall, BallonColor2 and BallonColorBob2, in step with LetterToShow F and BallonToShow
    // 2; the names and those two values must keep agreeing.
    letters["Learn" + L] = Ref(p.Of("Letters/Big"));
    letters["Learn" + L + "Small"] = Ref(p.Of("Letters/Small"));
    letters["BallonColor" + std::to_string(balloon)] = Ref(p.Of("Balloons/Balloon"));
    letters["BallonColorBob" + std::to_string(balloon)] = Ref(p.Of("Balloons/Shine"));

    const json letterSound = Bind(p.panel, "NewButtonsLearn", "StratLearnSound");
    Node panel(Numbered("Panel", n));
    panel.Fill().Add(Script("LettersControl", letters)).Add(Script("NewButtonsLearn", buttons));
    // The question mark stands where the letters will be, whose glyphs start inactive;
    // LettersControl gets it as LearnEXAMPLE.
    panel.Child(Node("Example").At({-330, 30, 260, 260}).Add(Text("?", 200, "#d9c9a3")));
    panel.Child(
        Node("Letters")
            .At({-250, 30, 460, 300})
            .Add(Animator("anim/lessons/letters.json"))
            .Child(Node("Big")
                       .At({-100, 0, 270, 270})
                       .Inactive()
                       .Add(Image(assets.Sprite("sprites/glyph_" + L + ".png"), ink))
                       .Add(Button({letterSound})))
            .Child(Node("Small")
                       .At({150, -30, 180, 180})
                       .Inactive()
                       .Add(Image(assets.Sprite("sprites/glyph_small_" + small + ".png"), ink))
                       .Add(Button({letterSound}))));
    panel.Child(Node("Picture")
                    .At({170, 40, 240, 240})
                    .Add(Image(assets.Sprite(content::PictureSprite(item.picture))))
                    .Add(Animator("anim/lessons/icon.json"))
                    .Add(Button({Bind(p.panel, "NewButtonsLearn", "StratIconSound")})));
    panel.Child(Node("Word")
                    .At({170, -150, 520, 90})
                    .Add(Text(item.word, 64, "#c0392b"))
                    .Add(Colour("#ffffff00"))
                    .Add(Button({Bind(p.panel, "NewButtonsLearn", "StratTxtSound")})));
    // Popping the balloon plays the effect, hides the balloon (which sends the
    // hand away and starts the dance) and shows the star.
    panel.Child(Node("Balloons")
                    .At({450, 40, 160, 240})
                    .Add(Colour("#ffffff00"))
                    .Add(Script("End_Disable", {{"ToDisable", Ref(p.Of("Balloons"))}}))
                    .Add(Script("Start_Light", {{"LightGood", Ref(p.Of("Star"))}}))
                    .Add(Button({Bind(p.panel, "LettersControl", "StartEffectSound"),
                                 Bind(p.Of("Balloons"), "Start_Light", "StartLightGood"),
                                 Bind(p.Of("Balloons"), "End_Disable", "Disable_Me")}))
                    .Child(Node("Balloon").Fill().Inactive().Add(
                        Image(assets.Sprite(std::string("sprites/balloon_") +
                                            kBalloonColours[balloon - 1] + ".png"),
                              "#ffffff", false)))
                    .Child(Node("Shine")
                               .At({-30, 60, 50, 50})
                               .Inactive()
                               .Add(Image(assets.Sprite("sprites/sparkles.png"), "#ffffff", false))
                               .Add(Animator("anim/ui/float.json"))));
    panel.Child(Hand({450, -130, 110, 110}, assets));
    panel.Child(StarReward(assets));
    return panel;
}

// The number's glyphs as one button, a picture with that many things to
// count, the word and the sentence.
Node NumberPanel(const Category& category, const Item& item, int n, const PanelPaths& p,
                 const Assets& assets) {
    // The key must be a number of at least 1: stoi throws when it finds no digits, and zero would
    // make columns zero, which the rows are divided by.
    const int number = std::stoi(item.key);
    // 1-9 are "1".."9", 10-20 are "A".."K".
    const std::string code(
        1, number <= 9 ? static_cast<char>('0' + number) : static_cast<char>('A' + number - 10));
    // For 12 the code is 'A' + 2, so "C", while the field names keep the decimal form: NUM_12 and
    // NUM_SOUND_12.
    json numbers = {{"NumberToShow", code}, {"SourceLearn", Ref(kLearn)}};
    numbers["NUM_" + std::to_string(number)] = Ref(p.Of("Number"));
    numbers["NUM_SOUND_" + std::to_string(number)] =
        assets.Clip(ItemVoice(category, item, Voice::Word));
    json sounds = {{"SourceLearn", Ref(kLearn)},
                   {"LearnSound", assets.Clip(ItemVoice(category, item, Voice::Word))},
                   {"LearnIconSound", assets.Clip(ItemVoice(category, item, Voice::Sentence))}};

    // One button spans the digits, so a tap on either counts for the whole number: it plays the
    // sound, sends the hand away and shows the star. The node starts inactive and is handed to
    // New_Numbers_Control through the NUM_ field.
    Node digits("Number");
    digits.At({-300, 40, 300, 240})
        .Inactive()
        .Add(Colour("#ffffff00"))
        .Add(Animator("anim/lessons/letters.json"))
        .Add(Button({Bind(p.panel, "New_Numbers_Control", "StratNumberSound"),
                     Bind(p.panel, "Hand_Control", "DisabledHand"),
                     Bind(p.panel, "Start_Light", "StartLightGood")}));
    const int count = static_cast<int>(item.key.size());
    for (int i = 0; i < count; ++i) {
        // Centres the digits 150 apart: a single one sits at 0, two at -75 and 75. The 2.0
        // matters, as integer division would put two digits at 0 and 150.
        const double x = (i - (count - 1) / 2.0) * 150;
        digits.Child(
            Node(Numbered("Digit", i + 1))
                .At({x, 0, 200, 240})
                .Add(Image(assets.Sprite("sprites/glyph_" + item.key.substr(i, 1) + ".png"),
                           "#2f80ed", false)));
    }
    // At most five things in a row, with the rows rounded up: 12 gives 5 columns and (12 + 4) / 5
    // = 3 rows, 3 gives 3 columns and one row.
    const int columns = std::min(number, 5);
    const int rows = (number + columns - 1) / columns;
    Node things("Picture");
    // A cell takes 96, the 86 of a thing plus the gap of 10 given to Grid, so 12 things need 480
    // by 288. A new size has to be changed here, in Grid and in the things below.
    things.At({220, 40, columns * 96.0, rows * 96.0})
        .Add(Grid(86, 10, columns))
        .Add(Colour("#ffffff00"))
        .Add(Animator("anim/lessons/icon.json"))
        .Add(Button({Bind(p.panel, "Learn_Sound_1", "StratIconLearnSound")}));
    // The things all have position 0, 0, because the Grid on their parent lays them out.
    for (int i = 1; i <= number; ++i)
        things.Child(
            Node(Numbered("Thing", i))
                .At({0, 0, 86, 86})
                .Add(Image(assets.Sprite(content::PictureSprite(item.picture)), "#ffffff", false)));

    Node panel(Numbered("Panel", n));
    // The scripts sit on the panel rather than on the buttons, as the bindings above name p.panel
    // as their target.
    panel.Fill()
        .Add(Script("New_Numbers_Control", numbers))
        .Add(Script("Learn_Sound_1", sounds))
        .Add(Script("Hand_Control", {{"Hand", Ref(p.Of("Hand"))}}))
        .Add(Script("Start_Light", {{"LightGood", Ref(p.Of("Star"))}}));
    panel.Child(std::move(digits));
    panel.Child(Node("Word").At({-300, -150, 360, 80}).Add(Text(item.word, 64, "#1f5fa8")));
    panel.Child(std::move(things));
    panel.Child(Node("Sentence").At({220, -250, 620, 60}).Add(Text(item.sentence, 36, "#1f5fa8")));
    panel.Child(Hand({-190, -60, 110, 110}, assets));
    panel.Child(StarReward(assets));
    return panel;
}

// A picture to tap for its word, the word, and a speaker for the sentence.
Node PicturePanel(const Category& category, const Item& item, int n, const PanelPaths& p,
                  const Assets& assets) {
    json sounds = {{"SourceLearn", Ref(kLearn)},
                   {"LearnSound", assets.Clip(ItemVoice(category, item, Voice::Word))},
                   {"LearnIconSound", assets.Clip(ItemVoice(category, item, Voice::Sentence))}};
    // The picture and the written word share this sound, but only the picture's tap also clears
    // the hand and shows the star.
    const json word = Bind(p.panel, "Learn_Sound_1", "StratLearnSound");
    Node panel(Numbered("Panel", n));
    panel.Fill()
        .Add(Script("Learn_Sound_1", sounds))
        .Add(Script("Hand_Control", {{"Hand", Ref(p.Of("Hand"))}}))
        .Add(Script("Start_Light", {{"LightGood", Ref(p.Of("Star"))}}));
    panel.Child(Node("Picture")
                    .At({-170, 40, 330, 330})
                    .Add(Image(assets.Sprite(content::PictureSprite(item.picture))))
                    .Add(Animator("anim/lessons/icon.json"))
                    .Add(Button({word, Bind(p.panel, "Hand_Control", "DisabledHand"),
                                 Bind(p.panel, "Start_Light", "StartLightGood")})));
    panel.Child(Node("Word")
                    .At({-170, -180, 560, 90})
                    .Add(Text(item.word, 72, "#2e7d32"))
                    .Add(Colour("#ffffff00"))
                    .Add(Button({word})));
    panel.Child(IconButton("Speaker", {300, 60, 140, 140}, assets.Sprite("sprites/speaker.png"),
                           {Bind(p.panel, "Learn_Sound_1", "StratIconLearnSound")}));
    panel.Child(Node("Sentence").At({300, -80, 560, 120}).Add(Text(item.sentence, 34, "#2e7d32")));
    panel.Child(Hand({-20, -60, 110, 110}, assets));
    panel.Child(StarReward(assets));
    return panel;
}

}  // namespace

json LessonScene(const content::Content& content, const content::Lesson& lesson,
                 const SceneTable& table, const Assets& assets) {
    // A lesson draws on a single category, so one lookup serves all panels. It must succeed, since
    // the pointer is used directly.
    const Category& category = *content.Find(lesson.items.category);
    const std::vector<const Item*> items = content.ItemsOf(lesson.items);
    const int menu = Index(table, content.menu.scene);
    const int count = static_cast<int>(items.size());

    Node panels("Panels");
    panels.Fill();
    // Created as objects, so that a lesson without items passes empty objects rather than null to
    // the scripts.
    json pager = json::object(), reset = json::object(), dance = json::object();
    for (int n = 1; n <= count; ++n) {
        // Must give the same path as the name each panel function builds with Numbered, placed
        // under Canvas and Panels.
        const PanelPaths p{"Canvas/Panels/" + Numbered("Panel", n)};
        const Item& item = *items[static_cast<size_t>(n - 1)];
        Node panel = category.kind == Kind::Letters   ? LetterPanel(category, item, n, p, assets)
                     : category.kind == Kind::Numbers ? NumberPanel(category, item, n, p, assets)
                                                      : PicturePanel(category, item, n, p, assets);
        if (n > 1) panel.Inactive();
        panels.Child(std::move(panel));
        // The fields count from 1: panel 3 gives the pager Learn3, the reset Learn3_Anime1 and
        // Learn3_Anime2, and the dance Letter3.
        pager["Learn" + std::to_string(n)] = Ref(p.panel);
        // The reset brings back what the child cleared and hides the star.
        const std::string cleared = category.kind == Kind::Letters ? "Balloons" : "Hand";
        reset["Learn" + std::to_string(n) + "_Anime1"] = Ref(p.Of(cleared));
        reset["Learn" + std::to_string(n) + "_Anime2"] = Ref(p.Of("Star"));
        // Each of these names is a node with an Animator: letters.json on Letters and Number,
        // icon.json on Picture.
        const std::string dancer = category.kind == Kind::Letters   ? "Letters"
                                   : category.kind == Kind::Numbers ? "Number"
                                                                    : "Picture";
        // The dance gets Letter1 to Letter20 at most; in a lesson of 26 letters, panels 21 to 26
        // have no entry.
        if (n <= 20) dance["Letter" + std::to_string(n)] = Ref(p.Of(dancer));
    }
    // Both markers set make the 26-panel pager cycle through ten.
    if (lesson.pager == "Learn_Cntrol" && count == 10) {
        // Both markers can share one empty node, as it matters only that they are set. The
        // TenPanels node is added below under the same condition, so the path exists whenever it
        // is used.
        pager["START_PANNEL"] = Ref("Pager/TenPanels");
        pager["END_PANNEL"] = Ref("Pager/TenPanels");
    }
    Node pagerRoot("Pager");
    pagerRoot.Add(Script(lesson.pager, pager));
    if (pager.contains("START_PANNEL")) pagerRoot.Child(Node("TenPanels"));

    Node nav("Nav");
    nav.Fill();
    // Prev and Next mirror each other at x 75 and -75. Both call lesson.pager on the Pager object,
    // so that name must be the script added to it above.
    nav.Child(IconButton("Prev", {75, 130, 110, 110, 0, 0}, assets.Sprite("sprites/arrow_left.png"),
                         {Bind("Pager", lesson.pager, "PrevLearn"),
                          Bind("Sounds", "PlayNextSound", "StartNextSound")}));
    nav.Child(IconButton("Next", {-75, 130, 110, 110, 1, 0},
                         assets.Sprite("sprites/arrow_right.png"),
                         {Bind("Pager", lesson.pager, "NextLearn"),
                          Bind("Sounds", "PlayNextSound", "StartNextSound")})
                  .Add(Animator("anim/flow/next_button.json")));

    Node canvas("Canvas");
    canvas.Child(Node("Background").Fill().Add(Colour(Background(category.kind), false)));
    canvas.Child(Title(RangeTitle(category, lesson.items)));
    canvas.Child(std::move(panels));
    canvas.Child(std::move(nav));
    canvas.Child(ScreenBar(menu, true, assets));
    canvas.Child(FadeInPanel());
    AddAdFades(canvas, assets);

    // Kept as a node rather than turned into JSON at once, since Prev and Next need PlayNextSound
    // added to it.
    Node sounds = Sounds(assets);
    sounds.Add(Script("PlayNextSound", {{"AudioSourceEffect", Ref(kEffect)},
                                        {"NextSound", assets.Effect("click")}}));
    // Pager, Reset and Dance stand beside the canvas as root objects and reach its panels through
    // the paths collected in the loop. The canvas is moved into CanvasJson, so it must be complete
    // by then.
    json objects = json::array();
    objects.push_back(Camera(Background(category.kind)));
    objects.push_back(sounds.ToJson());
    objects.push_back(MusicSwitch().ToJson());
    objects.push_back(pagerRoot.ToJson());
    objects.push_back(Node("Reset").Add(Script("ResetLearnAll", reset)).ToJson());
    objects.push_back(Node("Dance").Add(Script("LetterDanceControl", dance)).ToJson());
    objects.push_back(AdsRoot(true).ToJson());
    objects.push_back(BackKey(LeaveThroughAd(menu)));
    objects.push_back(CanvasJson(std::move(canvas)));
    return {{"objects", objects}};
}

}  // namespace lessongen

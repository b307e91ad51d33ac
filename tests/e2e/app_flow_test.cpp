// The whole app as a child and a grown-up use it, through the kidsapp binary:
// the first start's consent prompt, every lesson forward through all its
// panels and back, every check through all its items, the music switch
// across scenes, the rate panel on the 22nd close over two runs, the exit
// question, and the interstitial on the third lesson exit. Read from the
// dumps, not from pixels.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/build_settings.h"
#include "engine/ui/parental_gate.h"
#include "tests/e2e/journey.h"
#include "tools/content/content_tables.h"
#include "tools/lessongen/scene_kit.h"
#include "tools/lessongen/scene_writer.h"

namespace {

using e2e::IsActive;
using e2e::IsShown;
using e2e::Journey;
using e2e::json;
using lessongen::Numbered;

const content::Content& Tables() {
    return content::ContentOf(KIDS_CONTENT_DIR);
}

// A store in which the consent prompt has been answered, so the menu is up at once.
const std::string& AnsweredStore() {
    // The first call plays the consent journey and the static keeps what it left, so later calls
    // in this process run nothing. If the lambda throws, the static stays unset and the next call
    // plays the journey again.
    static const std::string store = [] {
        Journey j;
        j.Wait(e2e::kToMenu);
        j.Tap("Canvas/Consent/Card/Accept");
        j.Wait(5);
        // An ASSERT macro cannot be used in a function that returns a value, so a missing answer
        // is reported by throwing; otherwise tests starting from this store would meet the prompt.
        if (e2e::StoredInt(j.Now(), "saved_total") != 1)
            throw std::runtime_error("the consent answer was not stored");
        return j.StoreAfter();
    }();
    return store;
}

// Taps the menu button that leads to the scene, turning the page when it is on the second.
void OpenFromMenu(Journey& j, const std::string& scene) {
    // Expects the menu to stand on its first page, as More is tapped only for a scene found in the
    // second list. Both lists run parallel to MenuFields(): index 1 is MenuFields()[1] on the
    // first page and the same name with "2" appended on the second.
    const content::Menu& menu = Tables().menu;
    for (int page = 0; page < 2; ++page) {
        const auto& targets = page == 0 ? menu.firstPage : menu.secondPage;
        for (size_t i = 0; i < targets.size(); ++i) {
            if (targets[i] != scene) continue;
            if (page == 1) {
                j.Tap("Canvas/Menu/More");
                j.Wait(2);
            }
            j.Tap("Canvas/Menu/Pages/" + lessongen::MenuFields()[i] + (page ? "2" : ""));
            // A failed ASSERT returns from this helper only; the calling test runs on, so its
            // later checks may fail as well.
            ASSERT_TRUE(j.WaitForScene(scene)) << "the menu did not lead to " << scene;
            return;
        }
    }
    FAIL() << "no menu button leads to " << scene;
}

void ExpectNoErrors(Journey& j) {
    EXPECT_EQ(e2e::ErrorLines(j.Now()), std::vector<std::string>{}) << j.Scene();
}

// The shown buttons whose rectangles overlap the object's.
std::vector<std::string> ButtonsCovering(const json& dump, const std::string& path) {
    std::vector<const json*> buttons;
    for (const json& o : dump["objects"])
        if (o["activeInHierarchy"] && e2e::FindComponent(o, "Button") && o.contains("worldRect") &&
            o["worldRect"][2].get<double>() > 1 && o["worldRect"][3].get<double>() > 1)
            buttons.push_back(&o);
    std::vector<std::string> covering;
    const json& a = e2e::Object(dump, path)["worldRect"];
    const double ax = a[0], ay = a[1], aw = a[2], ah = a[3];
    for (const json* button : buttons) {
        const json& b = (*button)["worldRect"];
        const double bx = b[0], by = b[1], bw = b[2], bh = b[3];
        // Two rectangles overlap when each begins before the other ends, on both axes. The
        // comparisons are strict: a button from x 10 on does not cover an object that spans 0 to
        // 10. The object itself is left out by its path, as it may be a button too.
        if ((*button)["path"] != path && ax < bx + bw && bx < ax + aw && ay < by + bh &&
            by < ay + ah)
            covering.push_back((*button)["path"]);
    }
    return covering;
}

// --- first start ---

class FirstStart : public ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(FirstStart, TheConsentPromptStandsInFrontAndEitherAnswerLetsTheChildIn) {
    const auto [button, stored] = GetParam();
    Journey j;
    // Stops 30 frames short of the menu to see the logo still up, then runs those 30, so the two
    // checks together fix when the scene changes.
    j.Wait(e2e::kToMenu - 30);
    EXPECT_EQ(j.Scene(), "Logo");
    j.Wait(30);
    ASSERT_EQ(j.Scene(), "Menu");
    EXPECT_TRUE(IsShown(j.Now(), "Canvas/Consent"));
    EXPECT_FALSE(IsShown(j.Now(), "Canvas/Menu"));
    EXPECT_FALSE(IsActive(j.Now(), "Ads"));
    j.Tap(std::string("Canvas/Consent/Card/") + button);
    j.Wait(5);
    EXPECT_FALSE(IsShown(j.Now(), "Canvas/Consent"));
    EXPECT_TRUE(IsShown(j.Now(), "Canvas/Menu"));
    EXPECT_TRUE(IsActive(j.Now(), "Ads"));
    // saved_total becomes 1 with both answers and so only says that one was given; which one is in
    // ads_ok, 1 for Accept and 2 for Decline.
    EXPECT_EQ(e2e::StoredInt(j.Now(), "saved_total"), 1);
    EXPECT_EQ(e2e::StoredInt(j.Now(), "ads_ok"), stored);
    ExpectNoErrors(j);

    // The next start goes straight to the menu.
    Journey later(j.StoreAfter());
    later.Wait(e2e::kToMenu);
    ASSERT_EQ(later.Scene(), "Menu");
    EXPECT_FALSE(IsShown(later.Now(), "Canvas/Consent"));
    EXPECT_TRUE(IsShown(later.Now(), "Canvas/Menu"));
}

INSTANTIATE_TEST_SUITE_P(Answers, FirstStart,
                         ::testing::Values(std::make_pair("Accept", 1),
                                           std::make_pair("Decline", 2)),
                         [](const auto& info) { return std::string(info.param.first); });

// --- lessons ---

class Lesson : public ::testing::TestWithParam<size_t> {};

void ExpectOnlyPanel(Journey& j, int count, int shown) {
    for (int n = 1; n <= count; ++n)
        EXPECT_EQ(IsActive(j.Now(), "Canvas/Panels/" + Numbered("Panel", n)), n == shown)
            << j.Scene() << " panel " << n << " at frame " << j.frame();
}

TEST_P(Lesson, ForwardThroughEveryPanelBackToTheFirstAndHomeThroughTheFade) {
    const content::Lesson& lesson = Tables().lessons.at(GetParam());
    const int count = lesson.items.count;
    Journey j(AnsweredStore());
    j.Wait(e2e::kToMenu);
    OpenFromMenu(j, lesson.scene);
    ExpectNoErrors(j);
    ExpectOnlyPanel(j, count, 1);
    // One tap more than it takes to reach the last panel, to see the wrap. With 3 panels the steps
    // 1, 2, 3 expect panels 2, 3 and 1, since step % count is 0 at the last step. Prev then has to
    // wrap the other way.
    for (int step = 1; step <= count; ++step) {
        j.Tap("Canvas/Nav/Next");
        j.Wait(2);
        ExpectOnlyPanel(j, count, step % count + 1);
    }
    j.Tap("Canvas/Nav/Prev");
    j.Wait(2);
    ExpectOnlyPanel(j, count, count);
    j.Tap("Canvas/Bar/Home");
    EXPECT_TRUE(j.WaitForScene("Menu")) << "home from " << lesson.scene;
    ExpectNoErrors(j);
}

// The range is half open: indexes 0 to 6 of the lessons table. A lesson added to the table gets
// its test only when the bound is raised, and an index past the table's end makes at() throw.
INSTANTIATE_TEST_SUITE_P(All, Lesson, ::testing::Range<size_t>(0, 7),
                         [](const auto& info) { return Tables().lessons.at(info.param).scene; });

// --- checks ---

class Check : public ::testing::TestWithParam<size_t> {};

TEST_P(Check, ThroughAllItemsWithTheirSoundsAndBackToTheMenu) {
    const content::Check& check = Tables().checks.at(GetParam());
    const int count = content::CheckSize(check.controller);
    // NumberControl leads to the menu by itself after its last item; the other controllers go
    // round to the first item, and the test then has to tap Home.
    const bool wraps = check.controller != "NumberControl";
    auto item = [](int i) { return "Canvas/Items/" + Numbered("Item", i); };
    Journey j(AnsweredStore());
    j.Wait(e2e::kToMenu);
    OpenFromMenu(j, check.scene);
    EXPECT_TRUE(IsShown(j.Now(), "Canvas/Intro"));
    j.Tap("Canvas/Intro/Start");
    j.Wait(2);
    EXPECT_FALSE(IsActive(j.Now(), "Canvas/Intro"));

    // The first item's sound on request.
    const content::Item& first = *Tables().ItemsOf(check).front();
    const content::Category& category = *Tables().CategoryOf(&first);
    std::string clip = content::ItemVoice(category, first, content::Voice::Name);
    // The dump names clips without folder or extension, so both are cut: "x/y/one.wav" becomes
    // "one". The resize takes off exactly four characters, which fits a dot and a three-letter
    // extension.
    clip = clip.substr(clip.rfind('/') + 1);
    clip.resize(clip.size() - 4);
    j.Tap(item(1) + "/B/Speaker");
    j.Wait(2);
    EXPECT_EQ(e2e::ClipStarts(j.Now(), clip), 1) << clip;

    for (int i = 1; i <= count; ++i) {
        ASSERT_TRUE(IsShown(j.Now(), item(i) + "/B")) << check.scene << " item " << i;
        // The balloons are taken in turn, 1, 2, 3 and again 1 for item 4, so that more than the
        // first one is tried.
        j.Tap(item(i) + "/B/Balloon" + std::to_string((i - 1) % 3 + 1));
        j.Wait(2);
        ASSERT_TRUE(IsShown(j.Now(), item(i) + "/A")) << check.scene << " item " << i;
        if (i > 1) {
            EXPECT_FALSE(IsActive(j.Now(), item(i - 1) + "/A")) << check.scene << " item " << i;
        }
        j.Tap(item(i) + "/A/Next");
        j.Wait(2);
    }
    if (wraps) {
        // Round again from the first item, its balloon back to be popped.
        EXPECT_TRUE(IsShown(j.Now(), item(1) + "/B"));
        EXPECT_TRUE(IsShown(j.Now(), item(1) + "/B/Balloon1"));
        EXPECT_FALSE(IsActive(j.Now(), item(1) + "/B/Burst"));
        j.Tap("Canvas/Bar/Home");
    }
    EXPECT_TRUE(j.WaitForScene("Menu")) << "back from " << check.scene;
    ExpectNoErrors(j);
}

INSTANTIATE_TEST_SUITE_P(All, Check, ::testing::Range<size_t>(0, 3),
                         [](const auto& info) { return Tables().checks.at(info.param).scene; });

// --- the shell ---

bool MusicMuted(const json& dump) {
    const json* source = e2e::FindComponent(e2e::Object(dump, "Sounds/Music"), "AudioSource");
    // A source that is not there reads as not muted, the same as one whose mute is false.
    return source && source->value("mute", false);
}

// Switches the music off in the menu and on again in a lesson, so the setting is carried both
// ways. The bar shows MusicOn while the music plays and MusicOff while it is muted, and a tap on
// the one shown flips the state.
TEST(Music, TheSwitchCarriesAcrossScenes) {
    Journey j(AnsweredStore());
    j.Wait(e2e::kToMenu);
    EXPECT_FALSE(MusicMuted(j.Now()));
    EXPECT_TRUE(IsShown(j.Now(), "Canvas/Bar/MusicOn"));
    j.Tap("Canvas/Bar/MusicOn");
    j.Wait(2);
    EXPECT_TRUE(MusicMuted(j.Now()));
    EXPECT_TRUE(IsShown(j.Now(), "Canvas/Bar/MusicOff"));
    OpenFromMenu(j, "LessonAnimals");
    j.Wait(2);
    EXPECT_TRUE(MusicMuted(j.Now()));
    EXPECT_TRUE(IsShown(j.Now(), "Canvas/Bar/MusicOff"));
    EXPECT_FALSE(IsShown(j.Now(), "Canvas/Bar/MusicOn"));
    j.Tap("Canvas/Bar/MusicOff");
    j.Tap("Canvas/Bar/Home");
    ASSERT_TRUE(j.WaitForScene("Menu"));
    j.Wait(2);
    EXPECT_FALSE(MusicMuted(j.Now()));
    EXPECT_TRUE(IsShown(j.Now(), "Canvas/Bar/MusicOn"));
}

// Presses the close button and leaves its question with "No"; the three
// questions share one layout, so the first one's place serves for all.
void PressClose(Journey& j) {
    j.Tap("Canvas/Bar/Close");
    j.Wait(2);
    j.Tap("Canvas/Exit/Que1/No");
    j.Wait(2);
}

// The count must live in the store: 12 closes in the first run and 9 in the second, 13 to 21, make
// 21, and the next one brings the panel. Had the second run begun from zero, its count would be 9.
TEST(RatePanel, ComesOnThe22ndCloseCountingTheCloseOfAnEarlierRun) {
    Journey earlier(AnsweredStore());
    earlier.Wait(e2e::kToMenu);
    for (int press = 1; press <= 12; ++press) PressClose(earlier);
    EXPECT_EQ(e2e::StoredInt(earlier.Now(), "saved_Reattotal"), 12);
    EXPECT_NE(e2e::AnimatorState(earlier.Now(), "Canvas/RatePanel"), "HomeCloseOn");

    Journey later(earlier.StoreAfter());
    later.Wait(e2e::kToMenu);
    for (int press = 13; press <= 21; ++press) PressClose(later);
    EXPECT_EQ(e2e::StoredInt(later.Now(), "saved_Reattotal"), 21);
    // The 22nd press is not made with PressClose, which would answer the question with "No"; the
    // panels are to be looked at while they are up. This press also sets the count back to 0.
    later.Tap("Canvas/Bar/Close");
    later.Wait(20);
    EXPECT_EQ(e2e::AnimatorState(later.Now(), "Canvas/RatePanel"), "HomeCloseOn");
    EXPECT_EQ(e2e::AnimatorState(later.Now(), "Canvas/ClosePanel"), "HomeCloseOn");
    EXPECT_EQ(e2e::StoredInt(later.Now(), "saved_Reattotal"), 0);
}

TEST(ExitQuestion, TheBackKeyAsksAndYesLeavesTheApp) {
    Journey j(AnsweredStore());
    j.Wait(e2e::kToMenu);
    j.BackKey();
    j.Wait(2);
    int shown = 0;
    for (const char* q : {"Canvas/Exit/Que1", "Canvas/Exit/Que2", "Canvas/Exit/Que3"})
        shown += IsShown(j.Now(), q) ? 1 : 0;
    ASSERT_EQ(shown, 1);
    j.Tap("Canvas/Exit/Que1/Yes");
    j.Wait(2);
    EXPECT_TRUE(IsShown(j.Now(), "Canvas/ExitFade"));
    j.Wait(120);
    // The run ended when the app asked to quit, before the frames ran out.
    EXPECT_LT(j.Now()["frame"].get<int>(), j.frame());
}

// The counter has gone up by the time a lesson has been open for a while, so it reads 1, 2, 3
// before the exits. The third exit takes FadeAds in place of FadeNormal and sets the counter back
// to 0.
TEST(Interstitial, ComesOnTheThirdLessonExit) {
    Journey j(AnsweredStore());
    j.Wait(e2e::kToMenu);
    for (int exit = 1; exit <= 3; ++exit) {
        OpenFromMenu(j, "LessonFruits");
        j.Wait(120);  // the interstitial loads meanwhile
        EXPECT_EQ(e2e::StoredInt(j.Now(), "newpubCounter_total"), exit) << "exit " << exit;
        j.Tap("Canvas/Bar/Home");
        j.Wait(3);
        EXPECT_EQ(IsShown(j.Now(), "Canvas/FadeAds"), exit == 3) << "exit " << exit;
        EXPECT_EQ(IsShown(j.Now(), "Canvas/FadeNormal"), exit != 3) << "exit " << exit;
        if (exit == 3) {
            EXPECT_EQ(e2e::StoredInt(j.Now(), "newpubCounter_total"), 0);
            // Closing the ad shows the fade after it, which leads on to the menu.
            const std::string close = e2e::InterstitialClose(j.Now());
            ASSERT_FALSE(close.empty()) << "no interstitial up";
            j.Wait(e2e::kAdCloseDelay);
            j.Tap(close);
            j.Wait(3);
            EXPECT_TRUE(IsShown(j.Now(), "Canvas/FadeAfterAd"));
            EXPECT_TRUE(j.WaitForScene("Menu"));
            break;
        }
        ASSERT_TRUE(j.WaitForScene("Menu")) << "exit " << exit;
    }
}

// The system opener replaced by one that writes down what it was asked to open.
class RecordingOpener : public ::testing::Test {
  protected:
    // Puts a folder in front of PATH that holds a link named xdg-open, so a lookup by name finds
    // the recorder before the system's own opener. The variables belong to the whole process and
    // pass to the programs it starts, so they have to be set before the journey runs.
    void SetUp() override {
        namespace fs = std::filesystem;
        dir_ = e2e::TempPath("opener");
        fs::create_directories(dir_);
        fs::create_symlink(KIDS_FAKE_OPENER, dir_ + "/xdg-open");
        out_ = dir_ + "/opened";
        oldPath_ = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
        setenv("KIDS_FAKE_OPENER_OUT", out_.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        unsetenv("KIDS_FAKE_OPENER_OUT");
    }
    // What the opener was started with; empty when it never was.
    std::string Opened() {
        // The opener is a process of its own and may write after the journey's frames are done, so
        // the file is awaited for up to 200 times 10 ms, 2 seconds. If it never comes, the stream
        // does not open and the result is empty.
        for (int i = 0; i < 200 && !std::filesystem::exists(out_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string dir_, out_, oldPath_;
};

TEST_F(RecordingOpener, ThePrivacyLinkOpensThePageOnlyAfterTheParentalGate) {
    Journey j(AnsweredStore());
    j.Wait(e2e::kToMenu);
    j.Tap("Canvas/Bar/Close");
    j.Wait(20);
    // The close panel's link sits clear of the menu's buttons and the exit question's.
    EXPECT_EQ(ButtonsCovering(j.Now(), "Canvas/ClosePanel/Privacy"), std::vector<std::string>{});
    j.Tap("Canvas/ClosePanel/Privacy");
    j.Wait(3);
    const int answer = e2e::GateAnswer(j.Now());
    ASSERT_GE(answer, 21) << "no parental gate came up";
    // Looked at directly and before the digits are tapped, as Opened() would wait for a file that
    // must not be there yet.
    EXPECT_FALSE(std::filesystem::exists(out_)) << "opened before the gate was passed";
    // The answer is typed digit by digit: 42 gives 42 / 10 = 4 and 42 % 10 = 2. The lower bound is
    // asserted first, since a negative or one-digit value would not name two proper keys.
    const std::string tens =
        e2e::GatePath(j.Now(), engine::ParentalGate::kDigitPrefix + std::to_string(answer / 10));
    const std::string units =
        e2e::GatePath(j.Now(), engine::ParentalGate::kDigitPrefix + std::to_string(answer % 10));
    ASSERT_FALSE(tens.empty() || units.empty());
    j.Tap(tens);
    j.Tap(units);
    j.Wait(5);
    // The gate counts as closed when it is gone from the dump or still listed but not shown. The
    // empty path is tested first, so IsShown is asked only about a gate that was found.
    EXPECT_TRUE(e2e::GatePath(j.Now(), engine::ParentalGate::kRootName).empty() ||
                !IsShown(j.Now(), e2e::GatePath(j.Now(), engine::ParentalGate::kRootName)));
    // Searched for and not compared whole, so whatever else the opener writes down beside the
    // address does not matter.
    const std::string opened = Opened();
    EXPECT_NE(opened.find(settings::kPrivacyUrl), std::string::npos) << opened;
}

}  // namespace

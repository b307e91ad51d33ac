// One frame of a busy lesson scene: a 26-panel pager, 26 letter screens whose
// per-frame scripts all run (balloons gone, so the hand hint flips and the
// final dance is asked for on every frame) and a 26-item balloon check, with
// sound upkeep and animators stepped as the app does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/frame_steps.h"
#include "engine/world.h"
#include "lessons/balloon_checks.h"
#include "lessons/letter_screens.h"
#include "lessons/pagers.h"
#include "lessons/register.h"

namespace {

// One controller is built per scene and shared by all 78 animators, three on each of 26 screens,
// so a state added to this list reaches all of them.
std::shared_ptr<engine::AnimatorController> LessonController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* state : {"Idle", "LearnStarAnim2", "LearnIconDance", "Hand2LearnOn"})
        controller->states.push_back({state, nullptr, 1});
    return controller;
}

// Returns the new component by reference so the caller can store its address. The object keeps
// ownership, and the stored pointer is good only as long as that object lives.
engine::Animator& AddAnimator(engine::GameObject& object,
                              const std::shared_ptr<engine::AnimatorController>& controller) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// The constructor builds the whole scene and steps it once, so a benchmark that declares a
// LessonScene before its loop times only settled frames. The public members are what the
// benchmarks drive directly.
class LessonScene {
  public:
    LessonScene() {
        // The benchmark library may call a benchmark function several times while it settles on an
        // iteration count, and each call builds a new scene, so registering the scripts has to
        // stand being repeated.
        RegisterLessonScripts();
        engine::InstallFrameSteps(world);
        const auto controller = LessonController();
        // The same clip goes into every sound slot of the check and the letter screens, so only
        // one is generated per scene.
        const auto clip = engine::MakeTone(440, 0.5f);

        engine::GameObject& pagerObject = world.CreateObject("Pager");
        pager = &pagerObject.AddComponent<Learn_Cntrol>();
        for (size_t i = 0; i < Learn_Cntrol::kPanels; ++i) {
            engine::GameObject& panel =
                world.CreateObject("Panel" + std::to_string(i + 1), &pagerObject);
            // Only panel 0 starts active, and its name is Panel1: names count from 1, array
            // indexes from 0.
            panel.SetActive(i == 0);
            pager->Learn[i] = &panel;
        }

        // No screen is switched off, so all 26 run their scripts in the same frame. That makes
        // this a heavy case by design.
        for (size_t s = 0; s < lessons::kLetterCount; ++s) AddLetterScreen(s, controller, clip);

        engine::GameObject& checkObject = world.CreateObject("Check");
        check = &checkObject.AddComponent<AlphabetControl>();
        check->SourceAlphabet = &checkObject.AddComponent<engine::AudioSource>();
        check->Intro = &world.CreateObject("Intro", &checkObject);
        for (size_t i = 0; i < 26; ++i) {
            const std::string n = std::to_string(i + 1);
            // Pairs each array with its name prefix. The first entry spells out std::pair so that
            // the list's type can be deduced. The others convert to that type, which works only
            // while the four arrays have the same type.
            for (auto [family, name] : {std::pair{&check->AL, "AL"},
                                        {&check->BL, "BL"},
                                        {&check->Ballon, "Ballon"},
                                        {&check->BallonBob, "BallonBob"}}) {
                // For i = 0 this makes AL1, BL1, Ballon1 and BallonBob1; over the loop it adds 104
                // inactive children.
                engine::GameObject& o = world.CreateObject(name + n, &checkObject);
                o.SetActive(false);
                (*family)[i] = &o;
            }
            check->LearnSound[i] = clip;
        }
        world.Step(1.0f / 60);  // first frames: start-up work of every screen
    }

    // Owns every object and component of the scene. The two pointers below, and those stored in
    // the scripts, point into it and own nothing.
    engine::World world;
    Learn_Cntrol* pager = nullptr;
    AlphabetControl* check = nullptr;

  private:
    // Puts both letter scripts on one screen object and wires them to the same children, sounds
    // and letter.
    void AddLetterScreen(size_t letter,
                         const std::shared_ptr<engine::AnimatorController>& controller,
                         const std::shared_ptr<engine::AudioClip>& clip) {
        engine::GameObject& screen = world.CreateObject("Screen" + std::to_string(letter + 1));
        // Makes a child of this screen, active unless told otherwise. It captures the screen by
        // reference, so it is usable only inside this call.
        auto child = [&](const std::string& name, bool active = true) -> engine::GameObject& {
            engine::GameObject& o = world.CreateObject(name, &screen);
            o.SetActive(active);
            return o;
        };
        auto& letters = screen.AddComponent<LettersControl>();
        auto& newer = screen.AddComponent<NewLetterControl>();
        // One audio source per screen serves three fields: this one, SourceEffect and SourceLearn
        // of the other script.
        letters.SourceAlphabet = &screen.AddComponent<engine::AudioSource>();
        letters.SourceEffect = letters.SourceAlphabet;
        letters.EffectSound = clip;
        // Index 0 gives A and index 25 gives Z.
        letters.LetterToShow = static_cast<char16_t>(u'A' + letter);
        // Balloon numbers run from 1 to 4 and repeat: letter 0 gets 1, letter 3 gets 4 and letter
        // 5 gets 5 % 4 + 1 = 2.
        letters.BallonToShow = static_cast<int>(letter % 4) + 1;
        // Which children start inactive is part of the measured case. Switching one on can send
        // the scripts down another branch and change what a frame costs.
        letters.BallonGlobal = &child("BallonGlobal", false);
        letters.DisablNextNoonButton = &child("DisablNextNoonButton");
        letters.HandToCntrol = &child("HandToCntrol");
        letters.NoonButton = &child("NoonButton", false);
        letters.LastBallonGlobal = &child("LastBallonGlobal", false);
        letters.GlobalLettersAnimator = &AddAnimator(child("Letters"), controller);
        letters.LearnIconAnimator = &AddAnimator(child("Icon"), controller);
        letters.PrevHandAnimator = &AddAnimator(child("Hand"), controller);
        letters.LearnEXAMPLE = &child("LearnEXAMPLE");
        // Each screen gets its own set of 52 letter objects instead of sharing one, which makes
        // 1,352 across the 26 screens.
        for (size_t i = 0; i < lessons::kLetterCount; ++i) {
            const std::string l(1, static_cast<char>('A' + i));
            letters.Learn[i] = &child("Learn" + l, false);
            letters.LearnSmall[i] = &child("Learn" + l + "Small", false);
            letters.LearnSound[i] = clip;
            // Both scripts hold the same object, so a letter switched by one is switched for the
            // other too.
            newer.Letter_[i] = letters.Learn[i];
            newer.Letter_Sound[i] = clip;
        }
        for (size_t k = 0; k < LettersControl::kBalloonColours; ++k) {
            letters.BallonColor[k] = &child("BallonColor" + std::to_string(k + 1), false);
            letters.BallonColorBob[k] = &child("BallonColorBob" + std::to_string(k + 1), false);
        }
        // Copied from the first script, so these two lines must stay below the ones that set its
        // source and letter.
        newer.SourceLearn = letters.SourceAlphabet;
        newer.LetterToShow = letters.LetterToShow;
    }
};

// Building the scene happens before the loop and is not timed.
void BM_LessonFrame(benchmark::State& state) {
    LessonScene scene;
    for (auto _ : state) scene.world.Step(1.0f / 60);
    state.counters["objects"] = static_cast<double>(scene.world.ObjectCount());
}
BENCHMARK(BM_LessonFrame)->Unit(benchmark::kMicrosecond);

// The same scene with the letter screens' scripts switched off: what the
// engine's own frame costs, so the difference is the lesson scripts' share.
void BM_LessonFrameScreensOff(benchmark::State& state) {
    // Only the scripts are disabled. Their objects and animators stay in the world, so both
    // benchmarks step the same number of objects.
    LessonScene scene;
    for (LettersControl* s : scene.world.FindAllScripts<LettersControl>()) s->SetEnabled(false);
    for (NewLetterControl* s : scene.world.FindAllScripts<NewLetterControl>()) s->SetEnabled(false);
    for (auto _ : state) scene.world.Step(1.0f / 60);
}
BENCHMARK(BM_LessonFrameScreensOff)->Unit(benchmark::kMicrosecond);

// The same frame with a button press on the pager and one step of the check.
void BM_LessonFrameWithSteps(benchmark::State& state) {
    // The scene is not reset between iterations: each round of calls carries on from the state the
    // previous one left.
    LessonScene scene;
    for (auto _ : state) {
        scene.pager->NextLearn();
        scene.check->LearnBCheck();
        scene.check->StarLearnSound();
        scene.check->LearnACheck();
        scene.world.Step(1.0f / 60);
    }
}
BENCHMARK(BM_LessonFrameWithSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

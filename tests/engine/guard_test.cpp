// One error boundary: a missing reference met in a hook, a delayed call, a
// bound operation, a coroutine step or a UI callback is one error line of one
// shape (who, object, operation, cause), and the frame goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/coroutine.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"
#include "tests/kit/world_fixture.h"

namespace {

// Fails on demand in two ways: Poke through a target left unset, and ThrowOdd with a thrown int.
class Poker : public engine::Script {
  public:
    // These names are the ones Invoke, CallOperation and StartCoroutine are given below, and they
    // reappear in the expected error lines, as does the field name target.
    static void Reflect(engine::TypeBuilder<Poker>& t) {
        t.Field("target", &Poker::target)
            .Operation("Poke", &Poker::Poke)
            .Operation("ThrowOdd", &Poker::ThrowOdd)
            .CoroutineNamed("PokeLater", &Poker::PokeLater)
            .CoroutineNamed("ThrowOddLater", &Poker::ThrowOddLater);
    }
    // Off by default, so the cases that fail by another route don't log a second error from this
    // hook.
    void OnFirstFrame() override {
        if (pokeOnFirstFrame) Poke();
    }
    void Poke() { target->SetActive(true); }
    engine::Coroutine PokeLater() {
        // Waiting first puts the failure in a resumed step, not in the call that starts the
        // coroutine.
        co_await engine::NextFrame{};
        Poke();
    }

    // Something that is no std::exception.
    void ThrowOdd() { throw 42; }
    engine::Coroutine ThrowOddLater() {
        co_await engine::NextFrame{};
        ThrowOdd();
    }

    engine::Ref<engine::GameObject> target;
    bool pokeOnFirstFrame = false;
};

class ErrorBoundary : public testkit::WorldFixture {
  protected:
    ErrorBoundary() { engine::Registry::Get().Register<Poker>("Poker"); }
    // The parent gives the path Screen/Poker that Line expects. The target stays unset, which is
    // what makes Poke fail.
    Poker& MakePoker() {
        engine::GameObject& parent = world.CreateObject("Screen");
        return world.CreateObject("Poker", &parent).AddComponent<Poker>();
    }
    // Line("Poker", "Poke") gives "error: Poker on Screen/Poker in Poke: missing reference: field
    // 'target'".
    static std::string Line(const std::string& who, const std::string& operation) {
        return "error: " + who + " on Screen/Poker in " + operation +
               ": missing reference: field 'target'";
    }
};

TEST_F(ErrorBoundary, EveryBoundaryWritesTheSameShape) {
    struct Case {
        const char* name;
        void (*start)(Poker&);
        std::string who, operation;
    };
    // The name reported is that of the component whose call was guarded: the listener runs Poker's
    // code, yet the line names Button and onClick.
    const std::vector<Case> cases = {
        {"hook", [](Poker& p) { p.pokeOnFirstFrame = true; }, "Poker", "OnFirstFrame"},
        {"delayed call", [](Poker& p) { p.Invoke("Poke", 0); }, "Poker", "Poke"},
        {"bound operation", [](Poker& p) { p.CallOperation("Poke"); }, "Poker", "Poke"},
        {"coroutine", [](Poker& p) { p.StartCoroutine("PokeLater"); }, "Poker",
         "coroutine PokeLater"},
        {"button listener",
         [](Poker& p) {
             auto& button = p.gameObject().AddComponent<engine::Button>();
             button.AddListener([&p] { p.Poke(); });
             button.Click();
         },
         "Button", "onClick"},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty log, so the count of one error belongs to this case
        // alone.
        engine::Log::Clear();
        Poker& poker = MakePoker();
        c.start(poker);
        // More than one frame, because PokeLater fails only after its NextFrame wait.
        Step(3);
        EXPECT_EQ(LogCount(Line(c.who, c.operation)), 1) << c.name;
        EXPECT_EQ(ErrorCount(), 1) << c.name << ": one line, nothing else";
        // Destroying the parent takes the Poker with it, and the step lets that finish before the
        // next case builds its own Screen.
        world.Destroy(*poker.Owner()->parent());
        Step();
    }
}

TEST_F(ErrorBoundary, AnUnknownThrowHasTheSameShape) {
    Poker& poker = MakePoker();
    poker.Invoke("ThrowOdd", 0);
    poker.StartCoroutine("ThrowOddLater");
    Step(3);
    EXPECT_EQ(LogCount("error: Poker on Screen/Poker in ThrowOdd: unknown error"), 1);
    EXPECT_EQ(LogCount("error: Poker on Screen/Poker in coroutine ThrowOddLater: unknown error"),
              1);
}

TEST_F(ErrorBoundary, TheFrameGoesOnAfterAFailure) {
    // Created before the working script, so the failure comes first and the second script shows
    // whether the frame carried on.
    Poker& failing = MakePoker();
    failing.pokeOnFirstFrame = true;
    engine::GameObject& target = world.CreateObject("Target");
    // Starts inactive, so only the working script's Poke can make the last check true.
    target.SetActive(false);
    engine::GameObject& other = world.CreateObject("Other");
    Poker& working = other.AddComponent<Poker>();
    working.target = &target;
    working.pokeOnFirstFrame = true;
    Step();
    EXPECT_EQ(LogCount(Line("Poker", "OnFirstFrame")), 1);
    EXPECT_TRUE(target.activeSelf()) << "the script after the failing one still ran";
}

}  // namespace

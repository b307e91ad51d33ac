// Delayed calls by operation name and coroutines, stepped by engine time.
#include <gtest/gtest.h>

#include "engine/reflect.h"
#include "tests/kit/probe.h"
#include "tests/kit/world_fixture.h"

using engine::Coroutine;
using engine::NextFrame;
using engine::WaitSeconds;
using testkit::Probe;

namespace {

// Coroutines and one named operation leave counters, times and log entries behind, which the tests
// read after stepping the world. Count and Mark are reachable by name through Reflect; the other
// coroutines are called directly and the result is handed to StartCoroutine. A coroutine runs up
// to its first wait inside that call, so tests can check its first traces before any Step. The
// fixture registers both script types before a test adds them.
class Waiter : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Waiter>& t) {
        t.CoroutineNamed("Count", &Waiter::Count).Operation("Mark", &Waiter::Mark);
    }
    void Mark() { marks.push_back(world().time().frameCount); }

    Coroutine Count() {
        // The loop has no end of its own, so something outside must stop it. After n frames, steps
        // is n + 1.
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Coroutine Seconds(float s) {
        started = world().time().time;
        co_await WaitSeconds{s};
        resumedAt = world().time().time;
    }
    Coroutine Inner() {
        log.push_back("inner-start");
        co_await WaitSeconds{0.1f};
        log.push_back("inner-end");
    }
    Coroutine Outer() {
        log.push_back("outer-start");
        // Inner starts at once and runs to its own wait, so both start entries are logged without
        // a frame in between.
        co_await Inner();
        log.push_back("outer-end");
    }
    Coroutine Throws() {
        // Waiting first moves the exception out of StartCoroutine and into a later frame.
        co_await NextFrame{};
        throw std::runtime_error("broken step");
    }

    int steps = 0;
    // A value below zero means "not yet", which is how the tests tell a coroutine still waiting
    // from one that has resumed.
    double started = -1, resumedAt = -1;
    std::vector<std::string> log;
    std::vector<unsigned long long> marks;
};

class Scheduling : public testkit::WorldFixture {
  protected:
    Scheduling() {
        Probe::RegisterType();
        engine::Registry::Get().Register<Waiter>("Waiter");
    }
};

TEST_F(Scheduling, RepeatingCallCatchesUpToEveryElapsedPeriod) {
    // 157 calls of 0.01 s after 1.57 s, whatever the frame length.
    for (float step : {0.01f, 0.02f, 0.1f, 0.5f}) {
        // A new world for each frame length starts the clock and the tick count afresh.
        engine::World w;
        auto& o = w.CreateObject("o");
        auto& p = o.AddComponent<Probe>();
        // The last step is cut short to land on 1.57 s, and the small margin in the loop keeps a
        // rounding remainder from adding another frame. With steps of 0.5 s, one frame has to make
        // up for about 50 calls.
        p.InvokeRepeating("Tick", 0.01f, 0.01f);
        while (w.time().time + 1e-9 < 1.57) w.Step(std::min(step, float(1.57 - w.time().time)));
        EXPECT_EQ(p.ticks, 157) << "frame step " << step;
    }
}

TEST_F(Scheduling, OnceCallRunsAtItsTimeAndOnlyOnce) {
    auto& p = world.CreateObject("o").AddComponent<Probe>();
    p.Invoke("Tick", 0.05f);
    StepUntil(0.04);
    EXPECT_EQ(p.ticks, 0);
    StepUntil(0.06);
    EXPECT_EQ(p.ticks, 1);
    StepUntil(0.5);
    EXPECT_EQ(p.ticks, 1);
    // Once the call has run, nothing stays pending under its name.
    EXPECT_FALSE(p.IsInvoking("Tick"));
}

TEST_F(Scheduling, CancelStopsPendingCallsOfThatScriptOnly) {
    auto& a = world.CreateObject("a").AddComponent<Probe>();
    auto& b = world.CreateObject("b").AddComponent<Probe>();
    a.InvokeRepeating("Tick", 0.02f, 0.02f);
    b.InvokeRepeating("Tick", 0.02f, 0.02f);
    // Five frames are expected to give five ticks at a period of 0.02 s, so the numbers depend on
    // the fixture's default frame length.
    Step(5);
    // Without a name, all pending calls of this script go; the other script's repeat under the
    // same name carries on to 10.
    a.CancelInvoke();
    Step(5);
    EXPECT_EQ(a.ticks, 5);
    EXPECT_EQ(b.ticks, 10);
    b.CancelInvoke("Tick");
    Step(3);
    EXPECT_EQ(b.ticks, 10);
}

TEST_F(Scheduling, CallsRunByDueTimeAcrossScripts) {
    auto& o = world.CreateObject("o");
    auto& w = o.AddComponent<Waiter>();
    auto& p = o.AddComponent<Probe>();
    w.Invoke("Mark", 0.3f);
    p.Invoke("Tick", 0.1f);
    // One long frame passes both due times, 0.1 and 0.3 s, so a single step has to run both calls.
    dt = 1.0f;
    Step();
    EXPECT_EQ(p.ticks, 1);
    EXPECT_EQ(w.marks.size(), 1u);
}

TEST_F(Scheduling, UnknownOperationIsLoggedAndFrameGoesOn) {
    auto& p = world.CreateObject("o").AddComponent<Probe>();
    p.Invoke("NoSuchThing", 0);
    Step(2);
    // The name is reported once, not again in the second frame.
    EXPECT_EQ(LogCount("no operation 'NoSuchThing'"), 1);
    EXPECT_EQ(p.frames, 2);
}

TEST_F(Scheduling, CoroutineWaitsOneFrameAtATime) {
    auto& w = world.CreateObject("o").AddComponent<Waiter>();
    w.StartCoroutine("Count");
    EXPECT_EQ(w.steps, 1);  // runs up to its first wait at once
    Step(3);
    EXPECT_EQ(w.steps, 4);
}

TEST_F(Scheduling, CoroutineWaitsSecondsOfEngineTime) {
    auto& w = world.CreateObject("o").AddComponent<Waiter>();
    w.StartCoroutine(w.Seconds(0.1f));
    // The stops at 0.08 and 0.12 s lie on either side of the due time.
    StepUntil(0.08);
    EXPECT_LT(w.resumedAt, 0);
    StepUntil(0.12);
    EXPECT_NEAR(w.resumedAt, 0.1, 1e-6);
}

TEST_F(Scheduling, ZeroSecondWaitStillYieldsAFrame) {
    auto& w = world.CreateObject("o").AddComponent<Waiter>();
    Step();
    w.StartCoroutine(w.Seconds(0));
    // Had a wait of zero gone straight on, the time would already be set here.
    EXPECT_LT(w.resumedAt, 0);
    Step();
    EXPECT_GT(w.resumedAt, 0);
}

TEST_F(Scheduling, AwaitedCoroutineRunsToItsEndBeforeTheCaller) {
    auto& w = world.CreateObject("o").AddComponent<Waiter>();
    w.StartCoroutine(w.Outer());
    EXPECT_EQ(w.log, (std::vector<std::string>{"outer-start", "inner-start"}));
    StepUntil(0.12);
    EXPECT_EQ(w.log,
              (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(Scheduling, StopAllEndsEveryCoroutineOfTheScript) {
    auto& w = world.CreateObject("o").AddComponent<Waiter>();
    w.StartCoroutine("Count");
    w.StartCoroutine(w.Outer());
    // Outer and the Inner it awaits count as one.
    EXPECT_EQ(w.RunningCoroutines(), 2);
    w.StopAllCoroutines();
    Step(10);
    EXPECT_EQ(w.steps, 1);
    // The two start entries are all there is: the awaited Inner was stopped along with Outer.
    EXPECT_EQ(w.log.size(), 2u);
    EXPECT_EQ(w.RunningCoroutines(), 0);
}

TEST_F(Scheduling, DeactivatingTheObjectStopsItsCoroutinesForGood) {
    auto& parent = world.CreateObject("parent");
    auto& w = world.CreateObject("child", &parent).AddComponent<Waiter>();
    w.StartCoroutine("Count");
    Step(2);
    // Switching off the parent is enough; the script's own object is left as it was.
    parent.SetActive(false);
    Step(2);
    parent.SetActive(true);
    Step(2);
    // One run at the start and two frames make 3; switching the parent on again adds nothing.
    EXPECT_EQ(w.steps, 3);
    // And one cannot be started while inactive.
    parent.SetActive(false);
    w.StartCoroutine("Count");
    EXPECT_EQ(LogCount("not started: the object is inactive"), 1);
}

TEST_F(Scheduling, FailingCoroutineIsLoggedWithItsScriptAndStops) {
    auto& w = world.CreateObject("holder").AddComponent<Waiter>();
    // The coroutine is passed as an object, so the name for the log line is given separately.
    w.StartCoroutine(w.Throws(), "Throws");
    Step(3);
    // Three frames leave one entry, since the coroutine is not resumed after it fails.
    EXPECT_EQ(LogCount("Waiter on holder in coroutine Throws: broken step"), 1);
    EXPECT_EQ(w.RunningCoroutines(), 0);
}

// Under the sanitizers a call or coroutine that outlived its script is a
// use-after-free report.
TEST_F(Scheduling, DestroyedObjectTakesItsCallsAndCoroutinesWithIt) {
    auto& o = world.CreateObject("o");
    auto& w = o.AddComponent<Waiter>();
    w.StartCoroutine("Count");
    w.InvokeRepeating("Mark", 0.02f, 0.02f);
    Step();
    world.Destroy(o);
    // Both the coroutine and the repeating call were still pending, and these frames run well past
    // their next due times.
    Step(5);
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace

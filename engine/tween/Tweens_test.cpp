/*
 * Checks tweens, delayed calls and sequences by stepping a real world by hand and comparing
 * positions, alpha values, callback counts and live tween counts with values worked out in
 * advance. A test starts tweens through tw(), advances game time with Run, StepFrames or Step,
 * then reads the object back, so nothing moves between steps and the results do not depend on the
 * machine's speed. Callbacks report into locals captured by reference or into the fixture's
 * journal. The earlier tests cover timing and loops, the later ones killing, destroyed targets and
 * calls made from inside callbacks.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// A component that is its own fadable, as images and texts are.
class Glow : public Component, public Fadable {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    // Public, so a test can reset the start value of a fade and read its result directly.
    float alpha = 1;
};

// Googletest builds a new fixture for each test, so no tween, object or journal entry carries over
// from one test to the next.
class TweensTest : public ::testing::Test {
protected:
    Tweens& tw() { return Tweens::Of(world); }
    float X() const { return bee.transform().localPosition().x; }
    void Run(float seconds) { world.StepSeconds(seconds, kFrame); }

    static constexpr float kFrame = 0.25f;  // exact in binary, so the chosen times fall on frames
    std::vector<std::string> journal;       // outlives the world
    World world;
    // Its initialiser calls into world, so it has to stay declared after it: members are
    // initialised in declaration order.
    GameObject& bee = world.CreateObject("Bee");
};

// One table drives every kind through the same one-second linear run, with a start action and a
// reader per kind. The kinds run one after another on the same object, so the loop resets the
// state first and checks at the end that no tween is left to disturb the next kind.
TEST_F(TweensTest, EveryKindReachesItsMidpointAndItsEnd) {
    Glow& glow = bee.AddComponent<Glow>();
    float value = 0;
    GameObject& hive = world.CreateObject("Hive");
    hive.transform().SetLocalPosition({100, 0, 0});
    hive.transform().SetLocalRotation(30);  // world and local values differ
    bee.transform().SetParent(&hive.transform(), false);
    Transform& t = bee.transform();
    struct Kind {
        const char* name;
        std::function<Tween&()> start;
        std::function<float()> read;
        float mid;
        float end;
    };
    // The midpoints follow from the reset state and the parent. Move starts at world x 100, the
    // parent's position, so halfway to 110 is 105. Rotate starts at world angle 30, so halfway to
    // 90 is 60, where a tween that mistook local for world values would give 45. LocalRotate
    // starts at 0 and passes -20. Fade goes from 1 to 0.2 through 0.6.
    const std::vector<Kind> kinds = {
        {"Move",
         [&]() -> Tween& {
             return tw().Move(t, {110, 0, 0}, 1);
         },
         [&] { return t.position().x; }, 105, 110},
        {"LocalMove",
         [&]() -> Tween& {
             return tw().LocalMove(t, {0, 8, 0}, 1);
         },
         [&] { return t.localPosition().y; }, 4, 8},
        {"Scale", [&]() -> Tween& { return tw().Scale(t, 3.0f, 1); }, [&] { return t.localScale().z; }, 2, 3},
        {"Rotate", [&]() -> Tween& { return tw().Rotate(t, 90, 1); }, [&] { return t.rotation(); }, 60, 90},
        {"LocalRotate", [&]() -> Tween& { return tw().LocalRotate(t, -40, 1); },
         [&] { return t.localRotation(); }, -20, -40},
        {"Fade", [&]() -> Tween& { return tw().Fade(glow, 0.2f, 1); }, [&] { return glow.alpha; }, 0.6f,
         0.2f},
        {"Float", [&]() -> Tween& { return tw().Float(-1, 3, 1, [&](float v) { value = v; }); },
         [&] { return value; }, 1, 3},
    };
    for (const Kind& k : kinds) {
        t.SetLocalPosition({});
        t.SetLocalRotation(0);
        t.SetLocalScale({1, 1, 1});
        glow.alpha = 1;
        int completions = 0;
        k.start().SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Run(0.5f);
        EXPECT_NEAR(k.read(), k.mid, 1e-4) << k.name;
        // At 0.75 s the tween must not have completed; the fourth frame brings it to exactly 1 s.
        // The further second below shows that completion is reported once and not again.
        Run(0.25f);
        EXPECT_EQ(completions, 0) << k.name;
        Run(0.25f);
        EXPECT_NEAR(k.read(), k.end, 1e-4) << k.name;  // exactly so is checked where no parent is involved
        EXPECT_EQ(completions, 1) << k.name;
        Run(1);
        EXPECT_EQ(completions, 1) << k.name;
        EXPECT_EQ(tw().ActiveCount(), 0) << k.name;
    }
}

TEST_F(TweensTest, EndsInTheFrameItsDurationIsReachedWhateverTheFrameTime) {
    struct Case {
        float frame;
        int frames;  // to reach one second
    };
    // The frame counts are the smallest that reach one second. With 0.3 s frames, three give 0.9 s
    // and the fourth gives 1.2 s, so the tween ends there and must not overshoot its end value.
    for (const Case c : {Case{0.1f, 10}, Case{0.02f, 50}, Case{1.0f / 60, 60}, Case{0.3f, 4}}) {
        // Values where start + (end - start) * 1 misses the end by a rounding step.
        bee.transform().SetLocalPosition({-2.7f, 0, 0});
        Ref<Tween> move = &tw().LocalMove(bee.transform(), {0.35f, 0, 0}, 1);
        world.StepFrames(c.frames - 1, c.frame);
        EXPECT_TRUE(move) << c.frame;
        EXPECT_LT(X(), 0.35f) << c.frame;
        world.Step(c.frame);
        EXPECT_FALSE(move) << c.frame;  // the handle turns null when it ends
        // Compared exactly, unlike the midpoints elsewhere: the last step has to land on the end
        // value itself, which plain interpolation misses for these numbers.
        EXPECT_EQ(X(), 0.35f) << c.frame;
    }
}

TEST_F(TweensTest, DefaultEaseIsOutQuadAndDelayTakesTheStartValueLate) {
    tw().LocalMove(bee.transform(), {10, 0, 0}, 1).SetDelay(0.5f);
    Run(0.25f);
    EXPECT_EQ(X(), 0);  // still waiting
    // Moves the object during the delay. Had the start value been taken when the tween was made,
    // the result below would be 10 * 0.75 = 7.5 instead of 4 + 6 * 0.75 = 8.5.
    bee.transform().SetLocalPosition({4, 0, 0});
    // Total time is now 1 s: 0.5 s of delay and half of the one-second move. OutQuad at 0.5 is 1 -
    // 0.5 * 0.5 = 0.75.
    Run(0.75f);
    EXPECT_NEAR(X(), 4 + 6 * 0.75f, 1e-5);  // from where it stood when it started, OutQuad(0.5) of the way
}

TEST_F(TweensTest, PausedWorldHoldsTweensAndTimersStill) {
    int calls = 0;
    tw().LocalMove(bee.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
    tw().DelayedCall(1, [&] { ++calls; });
    Run(0.5f);
    world.SetPaused(true);
    // Five seconds of frames, far more than either duration, so a tween or timer that ignored the
    // pause would have finished here.
    world.StepFrames(20, kFrame);
    EXPECT_NEAR(X(), 5, 1e-5);
    EXPECT_EQ(calls, 0);
    world.SetPaused(false);
    // Both resume from 0.5 s, with none of the paused time caught up: 0.75 s after this frame and
    // 1 s after the next.
    world.Step(kFrame);
    EXPECT_NEAR(X(), 7.5f, 1e-5);
    EXPECT_EQ(calls, 0);
    world.Step(kFrame);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweensTest, KillStopsWhereItIsOrCompletesWithTheCallback) {
    for (const bool complete : {false, true}) {
        bee.transform().SetLocalPosition({});
        int completions = 0;
        tw().LocalMove(bee.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
        Run(0.5f);
        // The count is of tweens reached, and the repeated call at the end of the loop must return
        // 0, because a killed or completed tween is no longer found by its target.
        EXPECT_EQ(tw().Kill(bee, complete), 1);
        EXPECT_EQ(X(), complete ? 10 : 5);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_FALSE(tw().IsTweening(bee));
        Run(1);
        EXPECT_EQ(X(), complete ? 10 : 5) << "nothing moves after a kill";
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(tw().Kill(bee, complete), 0);
    }
}

TEST_F(TweensTest, KillReachesOnlyItsTargetAndHandlesKillOneTween) {
    GameObject& other = world.CreateObject("Wasp");
    Glow& glow = bee.AddComponent<Glow>();
    tw().LocalMove(bee.transform(), {10, 0, 0}, 1);
    tw().Fade(glow, 0, 1);  // the component is the target, not its object
    Ref<Tween> spin = &tw().Rotate(other.transform(), 90, 1);
    Ref<Tween> drift = &tw().LocalMove(other.transform(), {0, 5, 0}, 1);
    Run(0.5f);
    // Killing by transform means killing by its object. That reaches the move but not the fade,
    // whose target is the Glow component, so the count is 1.
    EXPECT_EQ(tw().Kill(bee.transform()), 1);
    EXPECT_TRUE(tw().IsTweening(glow));
    EXPECT_TRUE(tw().IsTweening(other));
    // Killing through a handle ends that tween alone. The drift shares its target object and keeps
    // running, which leaves two active: the drift and the fade.
    spin->Kill(true);
    EXPECT_EQ(other.transform().rotation(), 90);
    EXPECT_FALSE(spin);
    EXPECT_TRUE(drift);
    EXPECT_EQ(tw().ActiveCount(), 2);
}

TEST_F(TweensTest, CompletingALoopingTweenLandsWhereItsLastLoopEnds) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    };
    // Yoyo ends depend on the parity of the loop count: two loops go 0 to 10 and back to 0, three
    // finish forwards at 10. Restart always plays forwards, so it ends at 10.
    const Case cases[] = {
        {2, LoopType::Restart, 10},  {2, LoopType::Yoyo, 0},   {3, LoopType::Yoyo, 10},
        {-1, LoopType::Restart, 10}, {-1, LoopType::Yoyo, 10},  // endless: the end of a forward play
    };
    for (const Case& c : cases) {
        bee.transform().SetLocalPosition({});
        int completions = 0;
        tw().LocalMove(bee.transform(), {10, 0, 0}, 1).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        // Stops inside the second loop, so for yoyo the object is on its way back when the kill
        // comes. Completing must jump to the final resting place, not to the end of the current
        // loop.
        Run(1.25f);
        tw().Kill(bee, true);
        EXPECT_EQ(X(), c.end) << c.loops << " loops, type " << static_cast<int>(c.type);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweensTest, YoyoAndRestartLoops) {
    int completions = 0;
    tw().LocalMove(bee.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    GameObject& wasp = world.CreateObject("Wasp");
    tw().LocalMove(wasp.transform(), {10, 0, 0}, 1)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completions; });
    // Sampled after each frame. A restart shows 0 at 1 s and 2 s because the next loop begins at
    // the moment the last one ends; only the final loop is seen standing at 10. The yoyo does show
    // 10 at 1 s, since its next loop starts from there.
    const float waspX[] = {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10};
    const float beeX[] = {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10};
    for (int frame = 0; frame < 12; ++frame) {
        world.Step(kFrame);
        EXPECT_NEAR(wasp.transform().localPosition().x, waspX[frame], 1e-5) << "frame " << frame;
        EXPECT_NEAR(X(), beeX[frame], 1e-5) << "frame " << frame;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tw().IsTweening(wasp));
    Run(100);
    EXPECT_TRUE(tw().IsTweening(bee));  // endless never completes
    EXPECT_EQ(X(), 10);                 // 103 s: an odd loop starts playing back from the end
}

TEST_F(TweensTest, DelayedCallsRepeatWithLoopsAndDieWithTheirTarget) {
    Glow& glow = bee.AddComponent<Glow>();
    std::vector<double> calls;
    bool done = false;
    // The call time is recorded on each loop and compared as exact doubles below, which works
    // because sums of 0.25 have no rounding error. OnComplete comes on top of the three calls,
    // once the loops have run out.
    tw().DelayedCall(0.5f, [&] { calls.push_back(world.time().time); }).SetLoops(3).OnComplete([&] {
        done = true;
    });
    int orphanCalls = 0;
    tw().DelayedCall(0.75f, [&] { ++orphanCalls; }).SetTarget(glow);
    world.Step(kFrame);
    // Destroyed at 0.25 s, well before the call is due at 0.75 s. The callback must then never
    // run, though the object owning the component lives on.
    world.Destroy(glow);
    Run(3);
    EXPECT_EQ(calls, (std::vector<double>{0.5, 1.0, 1.5}));
    EXPECT_TRUE(done);
    EXPECT_EQ(orphanCalls, 0);
}

TEST_F(TweensTest, SequenceOfAppendedJoinedIntervalAndCallbackSteps) {
    Glow& glow = bee.AddComponent<Glow>();
    int callbacks = 0;
    int done = 0;
    Transform& t = bee.transform();
    // Append places a step at the end of the timeline and Join places it beside the step last
    // appended. The fade is shorter than the move it joins, so it adds nothing to the length: 1 +
    // 0.5 + 1 = 2.5.
    Sequence& s = tw().Sequence()
                      .Append(tw().LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear))  // 0 – 1
                      .Join(tw().Fade(glow, 0, 0.5f).SetEase(Ease::Linear))            // 0 – 0.5
                      .AppendInterval(0.5f)                                            // 1 – 1.5
                      .AppendCallback([&] { ++callbacks; })                            // 1.5
                      .Append(tw().Scale(t, 2.0f, 1).SetEase(Ease::Linear))            // 1.5 – 2.5
                      .OnComplete([&] { ++done; });
    EXPECT_EQ(s.duration(), 2.5f);
    EXPECT_EQ(tw().ActiveCount(), 1);  // the steps belong to the sequence now
    struct Expect {
        float x, alpha, scale;
        int callbacks, done;
    };
    const Expect at[] = {
        {2.5f, 0.5f, 1, 0, 0},  // 0.25: the fade runs alongside the move
        {5, 0, 1, 0, 0},        // 0.5
        {7.5f, 0, 1, 0, 0},     // 0.75
        {10, 0, 1, 0, 0},       // 1.0
        {10, 0, 1, 0, 0},       // 1.25: interval
        {10, 0, 1, 1, 0},       // 1.5: callback; the scale starts from 1
        {10, 0, 1.25f, 1, 0},   // 1.75
        {10, 0, 1.5f, 1, 0},    // 2.0
        {10, 0, 1.75f, 1, 0},   // 2.25
        {10, 0, 2, 1, 1},       // 2.5
    };
    // Ten frames of 0.25 s cover the 2.5 s timeline. The callback count and the completion count
    // are checked in every frame, so one that comes early or twice is caught in the frame where it
    // happens.
    for (int frame = 0; frame < 10; ++frame) {
        world.Step(kFrame);
        const Expect& e = at[frame];
        EXPECT_NEAR(X(), e.x, 1e-5) << "frame " << frame;
        EXPECT_NEAR(glow.alpha, e.alpha, 1e-5) << "frame " << frame;
        EXPECT_NEAR(t.localScale().x, e.scale, 1e-5) << "frame " << frame;
        EXPECT_EQ(callbacks, e.callbacks) << "frame " << frame;
        EXPECT_EQ(done, e.done) << "frame " << frame;
    }
    EXPECT_EQ(t.localScale().x, 2);
    Run(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tw().ActiveCount(), 0);
}

// Two loops of a 2 s timeline make 4 s, or 16 frames. Restart has to put back what later steps
// changed: at 2.25 s the playhead is at 0.25, where x is 2.5 and the fade, which belongs to the
// second half, must show 1 again.
TEST_F(TweensTest, SequenceLoopsRestartFromTheStartOrPlayBack) {
    Glow& glow = bee.AddComponent<Glow>();
    for (const LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        const bool yoyo = type == LoopType::Yoyo;
        bee.transform().SetLocalPosition({});
        glow.alpha = 1;
        int callbacks = 0;
        int fades = 0;
        int done = 0;
        Transform& t = bee.transform();
        // Chained moves of one value (the second starts where the first ended) and a fade of the second half.
        tw().Sequence()
            .Append(tw().LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear))
            .AppendCallback([&] { ++callbacks; })
            .Append(tw().LocalMove(t, {20, 0, 0}, 1).SetEase(Ease::Linear))
            .Join(tw().Fade(glow, 0, 1).SetEase(Ease::Linear).OnComplete([&] { ++fades; }))
            .SetLoops(2, type)
            .OnComplete([&] { ++done; });
        for (int frame = 1; frame <= 16; ++frame) {
            world.Step(kFrame);
            const float time = frame * kFrame;
            // Where the playhead stands on the 2 s timeline. A restart shows the start of the next loop at
            // the very moment the last one ends.
            const float at =
                time < 2 ? time : (time == 4 ? (yoyo ? 0.0f : 2.0f) : (yoyo ? 4 - time : time - 2));
            // The two moves together run at 10 units per second, so x is ten times the playhead.
            // At 3 s a yoyo playhead is at 4 - 3 = 1, giving x 10 and alpha 1.
            EXPECT_NEAR(X(), 10 * at, 1e-5) << (yoyo ? "yoyo" : "restart") << " at " << time;
            EXPECT_NEAR(glow.alpha, at < 1 ? 1 : 2 - at, 1e-5)
                << (yoyo ? "yoyo" : "restart") << " at " << time;
        }
        // The yoyo passes the callback at 1 s going forwards and at 3 s going back. The fade's
        // completion differs: it does not come when the step is played backwards.
        EXPECT_EQ(callbacks, 2) << "once per loop, passed either way";
        EXPECT_EQ(fades, yoyo ? 1 : 2) << "a step completes each time it plays forwards to its end";
        EXPECT_EQ(done, 1);
        EXPECT_EQ(tw().ActiveCount(), 0);
    }
}

// The sequence's ease is applied to its playhead while the step inside stays linear, so the
// positions show the sequence's curve alone.
TEST_F(TweensTest, SequenceEaseBendsItsTimelineAndYoyoMirrorsIt) {
    tw().Sequence()
        .Append(tw().LocalMove(bee.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear))
        .SetEase(Ease::OutQuad)
        .SetLoops(2, LoopType::Yoyo);
    std::vector<float> xs;
    for (int frame = 0; frame < 8; ++frame) {
        world.Step(kFrame);
        xs.push_back(X());
    }
    // OutQuad gives 0.4375, 0.75 and 0.9375 at the quarters. The way back retraces the same curve:
    // the first frame after the turn is 9.375. Easing the return afresh would give 10 - 4.375 =
    // 5.625 there.
    const std::vector<float> expected = {4.375f, 7.5f, 9.375f, 10, 9.375f, 7.5f, 4.375f, 0};
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4) << "frame " << i;
}

TEST_F(TweensTest, KillReachesSequenceStepsAndTheSequencePlaysOn) {
    GameObject& wasp = world.CreateObject("Wasp");
    int beeDone = 0;
    int sequenceDone = 0;
    tw().Sequence()
        .Append(tw().LocalMove(bee.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
            ++beeDone;
        }))
        .Join(tw().LocalMove(wasp.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear))
        .OnComplete([&] { ++sequenceDone; });
    Run(0.5f);
    // Only the step aimed at bee is reached, so the count is 1 and the sequence, which has no
    // target of its own, keeps its timeline. The wasp's step is still halfway.
    EXPECT_EQ(tw().Kill(bee, true), 1);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(beeDone, 1);
    EXPECT_NEAR(wasp.transform().localPosition().x, 5, 1e-5);
    Run(0.5f);
    EXPECT_EQ(wasp.transform().localPosition().x, 10);
    // The sequence passes the end of the completed step at 1 s and must not report its completion
    // a second time.
    EXPECT_EQ(beeDone, 1);
    EXPECT_EQ(sequenceDone, 1);
}

// Covers the ways a tween can be tied to a destroyed object: directly, through a child object,
// through a component, through SetTarget, and as a step of a sequence. Ending by destruction runs
// no completion callbacks, so they share one counter that must stay 0.
TEST_F(TweensTest, DestroyedTargetStopsItsTweensSilently) {
    GameObject& child = world.CreateObject("Larva", &bee);
    Glow& glow = child.AddComponent<Glow>();
    GameObject& wasp = world.CreateObject("Wasp");
    int completions = 0;
    int setterCalls = 0;
    auto count = [&] { ++completions; };
    tw().Move(bee.transform(), {10, 0, 0}, 1).OnComplete(count);
    tw().Scale(child.transform(), 2.0f, 1).OnComplete(count);
    tw().Fade(glow, 0, 1).OnComplete(count);
    tw().Float(0, 1, 1, [&](float) { ++setterCalls; }).SetTarget(glow).OnComplete(count);
    // Another target does not keep a transform tween writing into a destroyed object.
    Ref<Tween> rotation = &tw().Rotate(child.transform(), 90, 1).SetTarget(wasp).OnComplete(count);
    // The child's step ends with the child, but the wasp's step keeps the sequence alive, and the
    // sequence still reports its own completion.
    tw().Sequence()
        .Append(tw().LocalMove(child.transform(), {5, 0, 0}, 1).OnComplete(count))
        .Join(tw().LocalMove(wasp.transform(), {5, 0, 0}, 1))
        .OnComplete([&] { journal.push_back("sequence done"); });
    Run(0.5f);
    EXPECT_TRUE(tw().IsTweening(glow));
    // Taken before the destroy so that the check below can pin down the one extra setter call,
    // from the frame in which the object was still alive.
    const int setterCallsBefore = setterCalls;
    world.Destroy(bee);  // and its child with it, at the end of the next frame
    world.Step(kFrame);
    EXPECT_EQ(tw().ActiveCount(), 1);    // only the sequence, for its other step
    EXPECT_TRUE(tw().IsTweening(wasp));  // by the sequence's step
    EXPECT_FALSE(rotation);
    Run(2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(setterCalls, setterCallsBefore + 1);  // the frame the object was marked in still ran
    EXPECT_EQ(wasp.transform().localPosition().x, 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"sequence done"}));
}

TEST_F(TweensTest, DestroyedComponentStopsItsFadeAndASequenceTiedToIt) {
    Glow& glow = bee.AddComponent<Glow>();
    bool done = false;
    tw().Fade(glow, 0, 1);
    tw().Fade(glow, 0.5f, 1).SetTarget(bee);  // its target lives on; the fadable it writes into does not
    // The sequence is tied to the component while its step moves the object, which survives.
    // Destroying the component must stop the sequence together with that step.
    tw().Sequence().Append(tw().LocalMove(bee.transform(), {5, 0, 0}, 1)).SetTarget(glow).OnComplete([&] {
        done = true;
    });
    Run(0.5f);
    world.Destroy(glow);
    Run(2);
    EXPECT_EQ(tw().ActiveCount(), 0);
    EXPECT_FALSE(done);
    // By now 2.5 s have passed, so the one-second move would stand at 5 had the surviving object
    // kept it going.
    EXPECT_LT(X(), 5);
}

TEST_F(TweensTest, KillingFromInsideOnCompleteIsSafe) {
    GameObject& wasp = world.CreateObject("Wasp");
    int longDone = 0;
    int shortDone = 0;
    // The short move's completion stops the long one where it is, completes the wasp's and kills itself
    // again.
    tw().LocalMove(bee.transform(), {0, 10, 0}, 2).SetEase(Ease::Linear).OnComplete([&] { ++longDone; });
    tw().LocalMove(wasp.transform(), {10, 0, 0}, 2).OnComplete([&] { journal.push_back("wasp done"); });
    // Due at 1 s, while the two moves made before it are only half done, so its callback acts on
    // tweens that are still running, in the middle of the step.
    tw().Rotate(bee.transform(), 90, 1).OnComplete([&] {
        ++shortDone;
        EXPECT_EQ(tw().Kill(bee, false), 1);  // the long move; this one has finished already
        EXPECT_EQ(tw().Kill(wasp, true), 1);
        // New tweens made here (enough to move the list's storage) start in the next frame.
        for (int i = 0; i < 100; ++i) tw().DelayedCall(0, [&] { journal.push_back("later"); });
    });
    Run(1);
    EXPECT_EQ(shortDone, 1);
    EXPECT_EQ(longDone, 0);
    // The long move was stopped after 1 s of its 2 s, so it stays at 10 * 1 / 2 = 5.
    EXPECT_NEAR(bee.transform().localPosition().y, 5, 1e-5);
    EXPECT_EQ(wasp.transform().localPosition().x, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"wasp done"}));
    // A delay of 0 is due in the first frame that the calls take part in, so one frame runs all
    // 100; with the wasp's entry the journal holds 101.
    world.Step(kFrame);
    EXPECT_EQ(journal.size(), 101u);
    EXPECT_EQ(tw().ActiveCount(), 0);
}

// The sequence is busy running the callback when the kill reaches it, so its completion is put off
// until the callback returns. "after kill" therefore comes before "second".
TEST_F(TweensTest, CompletingASequenceFromItsOwnCallbackFinishesAfterTheCallback) {
    int done = 0;
    Transform& t = bee.transform();
    tw().Sequence()
        .Append(tw().LocalMove(t, {10, 0, 0}, 1))
        .AppendCallback([&] {
            journal.push_back("first");
            tw().Kill(bee, true);
            journal.push_back("after kill");
        })
        .Append(tw().Scale(t, 3.0f, 1))
        .AppendCallback([&] { journal.push_back("second"); })
        .SetTarget(bee)
        .OnComplete([&] { ++done; });
    // Only 1 s of a 2 s timeline has been played. The scale of 3 and the second callback come from
    // the jump to the end, which still runs the remaining steps in order, within the same frame.
    Run(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "after kill", "second"}));
    EXPECT_EQ(t.localScale().x, 3);
    EXPECT_EQ(done, 1);
    // Plays past the sequence's natural end to show that completing early leaves nothing behind to
    // complete again.
    Run(2);
    EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, StoppingFromInsideCallbacksHaltsTheRun) {
    GameObject& wasp = world.CreateObject("Wasp");
    int calls = 0;
    // An endless call every 0.25 s would run 16 times in the 4 s frame below. The kill on the
    // third run has to take effect at once, between loops of the same frame.
    tw().DelayedCall(0.25f,
                     [&] {
                         if (++calls == 3)
                             tw().Kill(bee);
                     })
        .SetLoops(-1)
        .SetTarget(bee);
    // Declared before the sequence is built because the callback needs a handle to the sequence it
    // belongs to. It is captured by reference and filled in by the assignment, before any step can
    // run the callback.
    Ref<Tween> sequence;
    sequence = &tw().Sequence()
                    .AppendCallback([&] { sequence->Kill(); })
                    .AppendCallback([&] { journal.push_back("never"); })
                    .Append(tw().LocalMove(wasp.transform(), {10, 0, 0}, 1));
    world.StepFrames(1, 4.0f);  // one long frame passes many loops and both callbacks
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(journal.empty());
    // Both callbacks sit at time 0, ahead of the move. The kill in the first must halt the
    // playhead there, so the second is not called and the move writes nothing.
    EXPECT_EQ(wasp.transform().localPosition().x, 0);
    EXPECT_EQ(tw().ActiveCount(), 0);
}

TEST_F(TweensTest, SequenceRefusesTweensThatAlreadyPlayedAndChangesOnceStarted) {
    LogCapture log;
    Tween& early = tw().LocalMove(bee.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
    // One frame of free play is enough to make the tween unfit for a sequence.
    world.Step(kFrame);
    GameObject& wasp = world.CreateObject("Wasp");
    // Append carries on after a refusal, so the chain goes on to take the wasp's move, which has
    // not played yet. The duration of 1 is that move alone.
    Sequence& s = tw().Sequence().Append(early).Append(tw().LocalMove(wasp.transform(), {4, 0, 0}, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Append refused"));
    EXPECT_EQ(s.duration(), 1);
    world.Step(kFrame);
    EXPECT_NEAR(X(), 5, 1e-5);  // still playing on its own
    // The sequence has been stepped once, so its timeline is fixed. The refusal leaves the
    // duration as it was.
    s.AppendInterval(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AppendInterval refused"));
    EXPECT_EQ(s.duration(), 1);
    tw().Sequence().Append(s);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sequences do not nest"));
    // With the frame before, this makes 1 s for the sequence: the refused interval and the refused
    // nesting have left it running undisturbed to its end.
    Run(0.75f);
    EXPECT_EQ(wasp.transform().localPosition().x, 4);
}

}  // namespace
}  // namespace Engine

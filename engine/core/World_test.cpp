#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle call it receives into a shared journal.
class Probe : public Component {
public:
    Probe(Journal& j, std::string tag) : journal(j), tag(std::move(tag)) {}
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { journal.push_back(tag + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { journal.push_back(tag + ".Quit"); }

    Journal& journal;
    std::string tag;
};

class Derived : public Probe {
    using Probe::Probe;
};

TEST(WorldLifecycle, AwakeAndEnableRunAtOnceStartWaitsForTheNextFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    auto& o = world.CreateObject("A");
    o.AddComponent<Probe>(j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST(WorldLifecycle, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
    struct Spawner : Component {
        Journal* j;
        bool done = false;
        void Update() override {
            if (done)
                return;
            done = true;
            world().CreateObject("Late").AddComponent<Probe>(*j, "late");
            j->push_back("spawned");
        }
    };
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.CreateObject("S").AddComponent<Spawner>().j = &j;
    world.Step(0.1f);  // Spawner starts and spawns in its Update
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable", "spawned"}));
    world.Step(0.1f);
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable", "spawned", "late.Start", "late.Update"}));
}

TEST(WorldLifecycle, InactiveObjectsWaitForTheirFirstActivation) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    auto detached = world.CreateDetached("Parent");
    detached->AddComponent<Probe>(j, "parent");
    auto child = world.CreateDetached("Child");
    child->AddComponent<Probe>(j, "child");
    child->SetActive(false);
    world.Adopt(std::move(child), detached.get());
    EXPECT_TRUE(j.empty());  // nothing runs before the tree is in the scene
    GameObject& parent = world.Adopt(std::move(detached), nullptr);
    EXPECT_EQ(j, (Journal{"parent.Awake", "parent.OnEnable"}));
    world.Step(0.1f);
    j.clear();
    GameObject* c = parent.Find("Child");
    ASSERT_NE(c, nullptr);
    c->SetActive(true);
    EXPECT_EQ(j, (Journal{"child.Awake", "child.OnEnable"}));
    world.Step(0.1f);
    EXPECT_EQ(j, (Journal{"child.Awake", "child.OnEnable", "child.Start", "parent.Update", "child.Update"}));
    j.clear();
    parent.SetActive(false);
    EXPECT_EQ(j, (Journal{"parent.OnDisable", "child.OnDisable"}));
    world.Step(0.1f);
    EXPECT_EQ(j.size(), 2u);  // no updates while inactive
}

TEST(WorldLifecycle, DisabledComponentAwakesButNeitherEnablesNorStarts) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    auto d = world.CreateDetached("A");
    auto& p = d->AddComponent<Probe>(j, "a");
    p.SetEnabled(false);
    world.Adopt(std::move(d), nullptr);
    world.Step(0.1f);
    EXPECT_EQ(j, (Journal{"a.Awake"}));
    p.SetEnabled(true);
    world.Step(0.1f);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST(WorldLifecycle, DestroyIsDeferredAndHandlesTurnNull) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    auto& parent = world.CreateObject("P");
    parent.AddComponent<Probe>(j, "p");
    auto& child = world.CreateObject("C", &parent);
    auto& probe = child.AddComponent<Probe>(j, "c");
    Ref<GameObject> parentRef(&parent);
    Ref<Probe> childProbe(&probe);
    world.Step(0.1f);
    j.clear();

    world.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the end of the frame
    EXPECT_TRUE(parent.destroying());
    world.Step(0.1f);
    EXPECT_EQ(j,
              (Journal{"p.Update", "c.Update", "p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(childProbe.Get(), nullptr);
    EXPECT_TRUE(world.roots().empty());
}

// Until the end of the frame, everything below an object marked for destruction counts as doomed, and
// only that.
TEST(WorldLifecycle, DoomedFollowsTheMarkDownTheTreeAndWithMovedObjects) {
    World world;
    auto& root = world.CreateObject("Root");
    auto& marked = world.CreateObject("Marked", &root);
    auto& child = world.CreateObject("Child", &marked);
    auto& grandchild = world.CreateObject("Grandchild", &child);
    auto& leaving = world.CreateObject("Leaving", &marked);
    auto& elsewhere = world.CreateObject("Elsewhere", &root);
    world.Destroy(marked);
    auto& latecomer = world.CreateObject("Latecomer", &child);  // made under the mark
    elsewhere.transform().SetParent(&grandchild.transform());   // moved in under it
    leaving.transform().SetParent(&root.transform());           // moved out before the end of the frame
    const std::vector<std::pair<GameObject*, bool>> expected = {
        {&root, false},     {&marked, true},    {&child, true},    {&grandchild, true},
        {&latecomer, true}, {&elsewhere, true}, {&leaving, false},
    };
    for (const auto& [object, doomed] : expected) {
        SCOPED_TRACE(object->name());
        EXPECT_EQ(object->doomed(), doomed);
    }
    Ref<GameObject> kept(&leaving);
    world.Step(0.1f);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(leaving.doomed());
    EXPECT_EQ(root.children().size(), 1u);  // only the one that left
}

TEST(WorldLifecycle, DestroyingAComponentLeavesItsObject) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    auto& o = world.CreateObject("O");
    auto& a = o.AddComponent<Probe>(j, "a");
    o.AddComponent<Derived>(j, "b");
    world.Destroy(a);
    EXPECT_EQ(o.GetComponent<Probe>()->tag, "b");  // a destroyed component is no longer found
    world.Step(0.1f);
    EXPECT_EQ(o.components().size(), 1u);
    EXPECT_NE(std::find(j.begin(), j.end(), "a.OnDestroy"), j.end());
}

TEST(WorldLifecycle, NeverAwokenObjectsGetNoDestroyCall) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    auto& o = world.CreateObject("O");
    o.SetActive(false);
    o.AddComponent<Probe>(j, "x");
    world.Destroy(o);
    world.Step(0.1f);
    EXPECT_TRUE(j.empty());
}

TEST(WorldClock, PauseStopsTheClockAndSendsNotifications) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.CreateObject("O").AddComponent<Probe>(j, "o");
    world.StepFrames(10, 0.1f);
    EXPECT_NEAR(world.time().time, 1.0f, 1e-5);
    EXPECT_EQ(world.time().frameCount, 10);
    j.clear();
    world.SetPaused(true);
    world.StepFrames(10, 0.1f);
    EXPECT_NEAR(world.time().time, 1.0f, 1e-5);
    world.SetPaused(false);
    world.Step(0.1f);
    EXPECT_EQ(j, (Journal{"o.Pause", "o.Resume", "o.Update"}));
    EXPECT_NEAR(world.time().time, 1.1f, 1e-5);
    world.Quit();
    world.Quit();
    world.Step(0.1f);
    EXPECT_EQ(j.back(), "o.Quit");
    EXPECT_TRUE(world.quitRequested());
}

TEST(WorldClock, FixedStepsFollowGameTime) {
    World world;
    world.SetFixedDeltaTime(0.02f);
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_NEAR(world.time().time, 1.0f, 1e-4);
    EXPECT_NEAR(world.time().fixedTime, 1.0f, 0.021f);
}

// Counts its fixed steps.
class FixedCounter : public Component {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

TEST(WorldClock, ADayAndAMonthOfFramesKeepTheirTime) {
    struct Case {
        int frames;
        double deltaTime;
        double seconds;
    };
    // A float clock stops moving at 1/60 s frames after 2^19 s and is 3 % short after a day.
    for (const Case& c : {Case{5'184'000, 1.0 / 60, 86'400}, Case{2'592'000, 1.0, 2'592'000}}) {
        World world;
        world.StepFrames(c.frames, c.deltaTime);
        EXPECT_NEAR(world.time().time, c.seconds, 1e-3) << c.frames << " frames";
        EXPECT_NEAR(world.time().fixedTime, c.seconds, 0.021) << c.frames << " frames";
    }
}

TEST(WorldClock, AFrameTimeIsHeldInRangeAndItsFixedStepsAreBounded) {
    struct Case {
        double deltaTime;
        double advance;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c :
         {Case{600'000, World::kMaxDeltaTime}, Case{1e300, World::kMaxDeltaTime},
          Case{inf, World::kMaxDeltaTime}, Case{std::nan(""), 0}, Case{-5, 0}, Case{0.5, 0.5}}) {
        World world;
        world.SetFixedDeltaTime(0.02f);
        auto& counter = world.CreateObject("O").AddComponent<FixedCounter>();
        world.Step(0.0);  // starts the counter
        world.Step(c.deltaTime);
        EXPECT_DOUBLE_EQ(world.time().time, c.advance) << c.deltaTime;
        EXPECT_DOUBLE_EQ(world.time().deltaTime, static_cast<float>(c.advance)) << c.deltaTime;
        EXPECT_LE(counter.steps, World::kMaxFixedStepsPerFrame) << c.deltaTime;
        // What a long frame could not catch up is dropped, not owed to the next frames.
        const int before = counter.steps;
        world.Step(0.02);
        EXPECT_LE(counter.steps - before, 1) << c.deltaTime;
    }
}

TEST(WorldLookup, FindsFirstActiveByTypeOrDerived) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    auto& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<Derived>(j, "hidden");
    hidden.SetActive(false);
    auto& root = world.CreateObject("Root");
    auto& kid = world.CreateObject("Kid", &root);
    kid.AddComponent<Derived>(j, "kid");

    EXPECT_EQ(world.FindObjectOfType<Probe>()->tag, "kid");
    EXPECT_EQ(world.FindObjectOfType<Probe>(true)->tag, "hidden");
    EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(root.GetComponentInChildren<Derived>()->tag, "kid");
    EXPECT_EQ(root.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(world.CreateObject("Leaf", &kid).GetComponentInParent<Probe>()->tag, "kid");
    EXPECT_EQ(world.Find("/Root/Kid/Leaf")->name(), "Leaf");
    EXPECT_EQ(kid.Find("../Kid/Leaf")->Path(), "/Root/Kid/Leaf");
    EXPECT_EQ(world.Find("/Root/Nope"), nullptr);
}

TEST(Transforms, WorldPlacementThroughParentsAndReparenting) {
    World world;
    auto& a = world.CreateObject("A");
    a.transform().SetLocalPosition({10, 0, 0});
    a.transform().SetLocalRotation(90);
    a.transform().SetLocalScale({2, 2, 1});
    auto& b = world.CreateObject("B", &a);
    b.transform().SetLocalPosition({1, 0, 0});
    const Vec3 p = b.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(b.transform().rotation(), 90, 1e-4);

    // Keeping the world placement changes the local one...
    b.transform().SetParent(nullptr, true);
    EXPECT_NEAR(b.transform().localPosition().x, 10, 1e-4);
    EXPECT_NEAR(b.transform().localPosition().y, 2, 1e-4);
    EXPECT_NEAR(b.transform().localScale().x, 2, 1e-4);
    // ...keeping the local one moves it in the world.
    b.transform().SetParent(&a.transform(), false);
    EXPECT_NEAR(b.transform().localPosition().x, 10, 1e-4);
    EXPECT_NEAR(b.transform().position().y, 20, 1e-3);
    EXPECT_EQ(a.transform().childCount(), 1);
    b.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(b.transform().position().x, 0, 1e-4);
    EXPECT_NEAR(b.transform().position().y, 0, 1e-4);
}

TEST(Transforms, ReparentingUnderAnInactiveParentDisables) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    auto& off = world.CreateObject("Off");
    off.SetActive(false);
    auto& o = world.CreateObject("O");
    o.AddComponent<Probe>(j, "o");
    o.transform().SetParent(&off.transform());
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(j.back(), "o.OnDisable");
    off.SetActive(true);
    EXPECT_EQ(j.back(), "o.OnEnable");
}

}  // namespace
}  // namespace Engine

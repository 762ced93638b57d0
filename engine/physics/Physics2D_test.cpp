/*
 * Drives whole worlds frame by frame and checks what the physics phase reports, alongside direct
 * checks of outlines, point queries and authored settings. Most contact tests put logging
 * components on objects, move or change them, step the world and compare the whole journal, so the
 * order of the reports counts as much as their number. Changes to position, trigger flag or layer
 * show in the contacts only after a step, while destruction at once is checked without one. Two
 * larger tests fill a field from a fixed seed and hold the sweep's result against a plain
 * comparison of all pairs.
 */
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayerSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Shape2D.h"

namespace Engine {
namespace {

using Journal = std::vector<std::string>;

// Writes every trigger report it receives into a shared journal.
struct TriggerLog : Component {
    // Must be set before the first report arrives, since both handlers write through it unchecked;
    // the fixture's Log does so right after adding the component.
    Journal* journal = nullptr;
    std::string tag;
    // The line reads listener, sign, other object: "bee+Base" means the component tagged bee heard
    // that Base started touching. The tag tells apart several logs on one object.
    void OnTriggerEnter2D(Collider2D& other) override {
        journal->push_back(tag + "+" + other.gameObject().name());
    }
    void OnTriggerExit2D(Collider2D& other) override {
        journal->push_back(tag + "-" + other.gameObject().name());
    }
};

// A bee with a trigger circle flies over a base with a plain box; both log what they are told.
class Triggers : public ::testing::Test {
protected:
    Journal journal;  // outlives the world, whose teardown may still report
    World world;
    // Whole journals are compared, so where both objects are told the tests also fix who comes
    // first: the bee's line, then the base's.
    GameObject& bee = world.CreateObject("Bee");
    GameObject& base = world.CreateObject("Base");
    CircleCollider2D& beeCollider = bee.AddComponent<CircleCollider2D>();
    BoxCollider2D& baseCollider = base.AddComponent<BoxCollider2D>();

    // Starts the two apart: the circle spans x 4.5 to 5.5 and the box -1 to 1, so a test gets its
    // first contact only once it moves the bee.
    void SetUp() override {
        beeCollider.isTrigger = true;
        beeCollider.radius = 0.5f;
        baseCollider.size = {2, 2};
        Log(bee, "bee");
        Log(base, "base");
        bee.transform().SetLocalPosition({5, 0, 0});
    }
    // Returns the component so that a test can switch it off. Logs on one object are expected to
    // be told in the order they were added here.
    TriggerLog& Log(GameObject& o, std::string tag) {
        auto& l = o.AddComponent<TriggerLog>();
        l.journal = &journal;
        l.tag = std::move(tag);
        return l;
    }
    void MoveBee(float x) { bee.transform().SetLocalPosition({x, 0, 0}); }
};

TEST_F(Triggers, EnterOnceWhileTouchingAndExitOnceWhenApart) {
    world.StepFrames(3, 0.1f);
    EXPECT_TRUE(journal.empty());
    MoveBee(1.4f);  // the circle reaches 0.1 into the box
    // Five frames of unbroken contact must still give one start for each side.
    world.StepFrames(5, 0.1f);
    EXPECT_EQ(journal, (Journal{"bee+Base", "base+Bee"}));
    EXPECT_TRUE(world.System<Physics2D>().IsTouching(beeCollider, baseCollider));
    // The circle's left edge is now at 1.6 - 0.5 = 1.1, clear of the box's right edge at 1.
    MoveBee(1.6f);
    world.StepFrames(5, 0.1f);
    EXPECT_EQ(journal, (Journal{"bee+Base", "base+Bee", "bee-Base", "base-Bee"}));
    EXPECT_EQ(world.System<Physics2D>().contactCount(), 0u);
}

TEST_F(Triggers, EveryComponentOfBothObjectsIsToldButDisabledOnesAreNot) {
    Log(base, "second");
    Log(base, "off").SetEnabled(false);
    MoveBee(0);
    world.Step(0.1f);
    EXPECT_EQ(journal, (Journal{"bee+Base", "base+Bee", "second+Bee"}));
}

// Three colliders share the origin. Bee and box are both plain, box and second circle sit on one
// object, which leaves bee and second circle as the one pair that may report.
TEST_F(Triggers, TwoPlainCollidersOrTwoOnOneObjectNeverReport) {
    beeCollider.isTrigger = false;
    MoveBee(0);
    auto& second = base.AddComponent<CircleCollider2D>();
    second.isTrigger = true;
    world.StepFrames(2, 0.1f);
    EXPECT_EQ(journal, (Journal{"bee+Base", "base+Bee"}));  // only the bee's plain circle and the trigger
}

// A layer with no trigger is not swept: a collider that becomes one starts reporting in the next phase, on
// its own layer as on another, and stops when it is plain again.
TEST_F(Triggers, ACollidersTurnToATriggerAndBackIsSeenInTheNextPhase) {
    for (const int layer : {0, 3}) {
        // Each round ends with the bee plain and its contact already ended, so the change of layer
        // in the next round has no old contact to close.
        journal.clear();
        beeCollider.layer = layer;
        beeCollider.isTrigger = false;
        MoveBee(0);
        world.StepFrames(2, 0.1f);
        EXPECT_TRUE(journal.empty()) << layer;
        beeCollider.isTrigger = true;
        world.Step(0.1f);
        EXPECT_EQ(journal, (Journal{"bee+Base", "base+Bee"})) << layer;
        beeCollider.isTrigger = false;
        world.Step(0.1f);
        EXPECT_EQ(journal, (Journal{"bee+Base", "base+Bee", "bee-Base", "base-Bee"})) << layer;
    }
}

TEST_F(Triggers, DeactivationEndsTheContactOnceAndOnlyTheActiveSideIsTold) {
    MoveBee(0);
    world.Step(0.1f);
    journal.clear();
    base.SetActive(false);
    world.StepFrames(3, 0.1f);
    // The base is inactive when the contact ends and hears nothing. After it is switched on again
    // it is told of a second start without an end between, which a handler that counts contacts
    // has to allow for.
    EXPECT_EQ(journal, (Journal{"bee-Base"}));
    base.SetActive(true);
    world.StepFrames(3, 0.1f);
    EXPECT_EQ(journal, (Journal{"bee-Base", "bee+Base", "base+Bee"}));
}

TEST_F(Triggers, DisablingTheColliderEndsTheContactForBothObjects) {
    MoveBee(0);
    world.Step(0.1f);
    journal.clear();
    baseCollider.SetEnabled(false);
    world.StepFrames(2, 0.1f);
    // Only the collider is off here; its object stays active, so unlike with a deactivated object
    // both sides hear the end.
    EXPECT_EQ(journal, (Journal{"bee-Base", "base-Bee"}));
}

TEST_F(Triggers, DestroyingAnObjectEndsItsContactOnceWithNothingLeftBehind) {
    MoveBee(0);
    world.Step(0.1f);
    journal.clear();
    world.Destroy(base);
    world.StepFrames(3, 0.1f);
    EXPECT_EQ(journal, (Journal{"bee-Base"}));
    EXPECT_EQ(world.System<Physics2D>().contactCount(), 0u);
    // The box also covered the origin, so finding the bee shows that the destroyed collider has
    // left the point query too.
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0, 0}), &beeCollider);
}

TEST_F(Triggers, DestroyingTheParentEndsTheContactsOfColliderBelowIt) {
    auto& holder = world.CreateObject("Holder");
    bee.transform().SetParent(&holder.transform());
    MoveBee(0);
    world.Step(0.1f);
    journal.clear();
    // The bee itself is not passed to Destroy; it goes because its parent does. That is enough for
    // it to count as being destroyed, so only the base is told.
    world.Destroy(holder);
    world.StepFrames(2, 0.1f);
    EXPECT_EQ(journal, (Journal{"base-Bee"}));
}

TEST_F(Triggers, ObjectDestroyedByAReportLeavesAtItsDestruction) {
    struct Stinger : Component {
        void OnTriggerEnter2D(Collider2D& other) override { world().Destroy(other.gameObject()); }
    };
    // Added after the base's log, so "base+Bee" is written before the bee is marked for
    // destruction.
    base.AddComponent<Stinger>();
    MoveBee(0);
    world.StepFrames(3, 0.1f);
    // The base hears of the exit while the bee is torn down; the bee, going away, is not told.
    EXPECT_EQ(journal, (Journal{"bee+Base", "base+Bee", "base-Bee"}));
    ASSERT_EQ(world.Find("/Bee"), nullptr);
    EXPECT_EQ(world.System<Physics2D>().contactCount(), 0u);
}

TEST_F(Triggers, DestroyingOnlyTheColliderTellsBothObjects) {
    MoveBee(0);
    world.Step(0.1f);
    journal.clear();
    // Destroys the component and not its object. Both objects live on, so both are owed the end.
    world.Destroy(baseCollider);
    world.StepFrames(2, 0.1f);
    EXPECT_EQ(journal, (Journal{"bee-Base", "base-Bee"}));
}

TEST_F(Triggers, ClearingTheSceneTellsOnlyWhatStays) {
    world.DontDestroyOnLoad(bee);
    MoveBee(0);
    world.Step(0.1f);
    journal.clear();
    world.ClearScene();
    // Checked before any further step: clearing the scene destroys the base at once, and the end
    // has to be reported during that call. The steps after it must add nothing.
    EXPECT_EQ(journal, (Journal{"bee-Base"}));
    world.StepFrames(2, 0.1f);
    EXPECT_EQ(journal, (Journal{"bee-Base"}));
}

// A report that destroys what it touches at once (a scene cleared from inside a handler): the contact that
// was told to start is told to end, the one whose start was still due is told neither.
TEST_F(Triggers, ContactsOfAColliderDestroyedAtOnceDuringTheReportsAreToldWholeOrNotAtAll) {
    struct Clearer : Component {
        void OnTriggerEnter2D(Collider2D& /*other*/) override { world().ClearScene(); }
    };
    // Stands at the origin like the base. Box and flower are both plain, so their own overlap
    // gives no report and just the two contacts with the bee are due.
    auto& flower = world.CreateObject("Flower");
    auto& flowerCollider = flower.AddComponent<CircleCollider2D>();
    flowerCollider.radius = 0.5f;
    Log(flower, "flower");
    base.AddComponent<Clearer>();  // base and flower start touching the bee in the same frame
    world.DontDestroyOnLoad(bee);
    MoveBee(0);
    world.Step(0.1f);
    // The base's start had reached both sides before the clearing, so the bee hears its end while
    // the base, being destroyed, does not. The flower's start was still waiting and is dropped,
    // hence no line names it.
    EXPECT_EQ(journal, (Journal{"bee+Base", "base+Bee", "bee-Base"}));
    EXPECT_EQ(world.System<Physics2D>().contactCount(), 0u);
    world.StepFrames(2, 0.1f);
    EXPECT_EQ(journal.size(), 3u);
}

// A handler that changes its object's components: those there when the report began are told once each,
// one destroyed at once before its turn is not, one added meanwhile waits for the next report.
TEST_F(Triggers, AHandlerThatAddsOrDestroysComponentsAtOnceChangesOnlyWhatIsStillDue) {
    struct Meddler : Component {
        std::function<void()> act;
        void OnTriggerEnter2D(Collider2D& /*other*/) override {
            // The action is taken out of the member before it runs, so a later start does not run
            // it again, and it runs from a temporary that does not depend on the member any more.
            if (act)
                std::exchange(act, nullptr)();
        }
    };
    // The host's components are told in the order early log, meddler, late log. A log added in the
    // start report first appears at the end report, a late log destroyed in its turn misses both,
    // and an early log destroyed after its turn keeps its start line but gets no end line.
    const struct {
        const char* what;
        int change;  // 0: adds a log; 1: destroys the log after it; 2: destroys the log before it
        Journal told;
    } cases[] = {
        {"adds", 0, {"bee+Base", "base+Bee", "late+Bee", "bee-Base", "base-Bee", "late-Bee", "new-Bee"}},
        {"destroys the next", 1, {"bee+Base", "base+Bee", "bee-Base", "base-Bee"}},
        {"destroys an earlier one", 2, {"bee+Base", "base+Bee", "late+Bee", "bee-Base", "late-Bee"}},
    };
    for (const auto& c : cases) {
        journal.clear();
        // Parts the bee from the origin before the new host is placed there.
        MoveBee(5);
        world.Step(0.1f);
        // Each case gets a fresh host in place of the fixture's base, because the action changes
        // the host's components for good.
        auto& host = world.CreateObject("Host");
        host.transform().SetLocalPosition({0, 0, 0});
        host.AddComponent<BoxCollider2D>().size = {2, 2};
        TriggerLog& early = Log(host, "base");
        auto& meddler = host.AddComponent<Meddler>();
        TriggerLog& late = Log(host, "late");
        meddler.act = [&, change = c.change] {
            if (change == 0) {
                Log(host, "new");
            } else {
                world.Destroy(change == 1 ? static_cast<Component&>(late) : early);
                // Carries the destruction out while the report is still being told. Destroy alone
                // would leave the component in place until later, and the case would not be
                // tested.
                world.FlushDestroyed();
            }
        };
        // Keeps the fixture's box, which lies in the same spot, from reporting as well. The host
        // then takes its name, so that the expected lines read the same.
        base.SetActive(false);
        host.SetName("Base");
        MoveBee(0);
        world.Step(0.1f);
        MoveBee(5);
        world.Step(0.1f);
        EXPECT_EQ(journal, c.told) << c.what;
        // The bee is already back at 5, so removing the host ends no contact.
        world.Destroy(host);
        world.Step(0.1f);
        base.SetActive(true);
    }
}

// Boxes are given by centre, half sizes and degrees: the long box of half width 5, stood up,
// reaches y = 5 and so meets the circle at 4.5. Outlines that just touch count as overlapping, as
// the first two circles show.
TEST(Shape2D, OverlapOfCirclesBoxesAndTurnedBoxes) {
    // Several rows have overlapping bounds but separate outlines. A box corner at (0.8, 0.8) lies
    // 1.13 from the centre of a circle of radius 1. A unit box turned by 45 degrees reaches 1.41
    // sideways, so from 2.2 it gets to 0.79, inside the side at 1, and from 2.5 only to 1.09. Two
    // turned boxes at (1.5, 1.5) are 2.12 apart along the diagonal, more than 1 + 1.
    const struct {
        Shape2D a;
        Shape2D b;
        bool overlap;
        const char* what;
    } cases[] = {
        {Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2, 0}, 1), true, "circles touching"},
        {Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2.01f, 0}, 1), false, "circles apart"},
        {Shape2D::Circle({0, 0}, 1), Shape2D::Box({1.6f, 1.6f}, {1, 1}, 0), true, "circle over a corner"},
        {Shape2D::Circle({0, 0}, 1), Shape2D::Box({1.8f, 1.8f}, {1, 1}, 0), false, "circle by a corner"},
        {Shape2D::Box({1.8f, 1.8f}, {1, 1}, 0), Shape2D::Circle({0, 0}, 1), false, "either order"},
        {Shape2D::Box({0, 0}, {1, 1}, 0), Shape2D::Box({2.2f, 0}, {1, 1}, 45), true,
         "diamond point in a side"},
        {Shape2D::Box({0, 0}, {1, 1}, 0), Shape2D::Box({2.5f, 0}, {1, 1}, 45), false, "diamond point short"},
        {Shape2D::Box({0, 0}, {1, 1}, 45), Shape2D::Box({1.5f, 1.5f}, {1, 1}, 45), false,
         "turned boxes whose bounds overlap"},
        {Shape2D::Box({0, 0}, {5, 0.1f}, 90), Shape2D::Circle({0, 4.5f}, 0.2f), true, "long box stood up"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shape2D::Overlap(c.a, c.b), c.overlap) << c.what;
}

TEST(Colliders, OutlinesFollowPositionOffsetScaleAndTurn) {
    World world;
    auto& o = world.CreateObject("O");
    o.transform().SetLocalPosition({10, 0, 0});
    o.transform().SetLocalScale({2, 3, 1});
    o.transform().SetLocalRotation(90);
    auto& circle = o.AddComponent<CircleCollider2D>();
    // A circle stays a circle under uneven scale and takes the larger factor, 3. With 2 its top
    // would be at y = 4 and the first check below would fail.
    circle.radius = 1;
    circle.offset = {1, 0};  // scaled to (2, 0), then turned to (0, 2)
    auto& box = o.AddComponent<BoxCollider2D>();
    // The component's size is the full width and height, unlike the half sizes of Shape2D::Box.
    // Here the box covers x 8.5 to 11.5 and y -1 to 1.
    box.size = {1, 1};
    EXPECT_TRUE(circle.OverlapPoint({10, 4.9f}));  // radius 1 x 3 around (10, 2)
    EXPECT_FALSE(circle.OverlapPoint({10, 5.1f}));
    EXPECT_TRUE(box.OverlapPoint({11.4f, 0.9f}));  // 2 x 3, turned: 3 wide, 2 high
    EXPECT_FALSE(box.OverlapPoint({10, 1.1f}));
}

TEST(Colliders, OverlapPointTakesTheNearestThenTheLastInHierarchyOrder) {
    World world;
    auto add = [&](const char* name, float z, GameObject* parent = nullptr) -> Collider2D& {
        auto& o = world.CreateObject(name, parent);
        o.transform().SetLocalPosition({0, 0, z});
        auto& c = o.AddComponent<CircleCollider2D>();
        c.radius = 1;
        return c;
    };
    auto& back = add("Back", 0);
    auto& front = add("Front", 0);
    // A child of Back, made last but placed before Front in hierarchy order. The order of creation
    // would put it on top, the hierarchy puts Front there.
    auto& child = add("Child", 0, &back.gameObject());
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0.5f, 0}), &front);
    EXPECT_EQ(Physics2D::OverlapPointAll(world, {0.5f, 0}),
              (std::vector<Collider2D*>{&front, &child, &back}));
    child.gameObject().transform().SetLocalPosition({0, 0, -1});  // nearer the camera
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0.5f, 0}), &child);
    child.gameObject().SetActive(false);
    front.SetEnabled(false);
    // Being a trigger does not bring a disabled collider back into the query.
    front.isTrigger = true;
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0.5f, 0}), &back);
    EXPECT_EQ(Physics2D::OverlapPoint(world, {1.5f, 0}), nullptr);
}

// The sweep must find exactly the pairs a comparison of every pair finds.
TEST(Colliders, SweepFindsTheSameContactsAsComparingEveryPair) {
    World world;
    std::vector<Collider2D*> all;
    std::uint32_t seed = 12345;
    auto next = [&] {
        // Unsigned arithmetic wraps by definition, so the fixed seed gives the same field on each
        // run. The upper 24 bits divided by 2^24 give a value from 0 up to but not including 1,
        // which a float holds exactly.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 400; ++i) {
        auto& o = world.CreateObject("C" + std::to_string(i));
        // Braces evaluate their items left to right, so x takes the first number and y the second
        // whatever the compiler.
        o.transform().SetLocalPosition({next() * 40, next() * 40, 0});
        o.transform().SetLocalRotation(next() * 360);
        Collider2D* c;
        if (i % 2 == 0) {
            auto& circle = o.AddComponent<CircleCollider2D>();
            circle.radius = 0.2f + next();
            c = &circle;
        } else {
            auto& box = o.AddComponent<BoxCollider2D>();
            box.size = {0.2f + next() * 2, 0.2f + next() * 2};
            c = &box;
        }
        // Each third collider is plain, so the field also holds overlapping plain pairs that must
        // not be counted.
        c->isTrigger = i % 3 != 0;
        all.push_back(c);
    }
    world.Step(0.1f);
    std::size_t expected = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // Colliders here sit on separate objects and share a layer, so trigger flags and
            // outlines alone decide.
            const bool counts = (all[i]->isTrigger || all[j]->isTrigger) && all[i]->Overlaps(*all[j]);
            expected += counts ? 1 : 0;
            EXPECT_EQ(world.System<Physics2D>().IsTouching(*all[i], *all[j]), counts) << i << " " << j;
        }
    }
    EXPECT_GT(expected, 50u);  // the field is crowded enough to mean something
    EXPECT_EQ(world.System<Physics2D>().contactCount(), expected);
}

// Frame after frame the carried order and contacts must match a comparison of every pair, while colliders
// move, are switched off and on, change layer, are destroyed and are added; and each object hears of each
// contact's start and end exactly once, in turn.
TEST(Colliders, CarriedContactsMatchEveryPairFrameAfterFrame) {
    struct Counter : Component {
        // Counts open contacts by "listener>other", so each side of a pair has its own entry. A
        // missing entry starts at 0; a start must bring it to 1 and an end back to 0.
        std::map<std::string, int>* open = nullptr;
        // Set by the first wrong count and not cleared again, so a slip in an early frame still
        // shows at the end.
        bool* fault = nullptr;
        void OnTriggerEnter2D(Collider2D& other) override {
            *fault |= ++(*open)[gameObject().name() + ">" + other.gameObject().name()] != 1;
        }
        void OnTriggerExit2D(Collider2D& other) override {
            *fault |= --(*open)[gameObject().name() + ">" + other.gameObject().name()] != 0;
        }
    };
    // Declared before the world, and so destroyed after it, because reports sent while the world
    // is torn down still write to both.
    std::map<std::string, int> open;
    bool fault = false;
    World world;
    auto& physics = Physics2D::Of(world);
    physics.IgnoreLayerCollision(1, 1);
    std::uint32_t seed = 777;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<CircleCollider2D*> all;
    // Only goes up, so a name is not used twice and the counts of a destroyed object do not mix
    // with those of its replacement.
    int made = 0;
    auto add = [&] {
        auto& o = world.CreateObject("C" + std::to_string(made++));
        o.transform().SetLocalPosition({next() * 20, next() * 20, 0});
        auto& c = o.AddComponent<CircleCollider2D>();
        c.radius = 0.3f + next();
        c.isTrigger = next() < 0.7f;
        c.layer = next() < 0.5f ? 1 : 0;
        auto& counter = o.AddComponent<Counter>();
        counter.open = &open;
        counter.fault = &fault;
        all.push_back(&c);
    };
    for (int i = 0; i < 80; ++i) add();
    std::size_t touchingSeen = 0;
    for (int frame = 0; frame < 60; ++frame) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            CircleCollider2D& c = *all[i];
            const float r = next();
            // About 30 in 100 colliders move by up to 1.5 along each axis, 4 are switched off or
            // on and 3 change layer; the rest stay still, which exercises contacts that are merely
            // carried over.
            if (r < 0.3f) {
                const Vec3 p = c.transform().position();
                c.transform().SetLocalPosition({p.x + (next() - 0.5f) * 3, p.y + (next() - 0.5f) * 3, 0});
            } else if (r < 0.34f) {
                c.SetEnabled(!c.enabled());
            } else if (r < 0.37f) {
                // Swaps layers 0 and 1. As layer 1 ignores itself, this can end or start a contact
                // without any movement.
                c.layer = 1 - c.layer;
            }
        }
        // Happens in frames 3, 10, 17 and so on to 59.
        if (frame % 7 == 3) {
            const std::size_t doomed = static_cast<std::size_t>(next() * static_cast<float>(all.size() - 1));
            // Copied now, since the object no longer exists after the step below. The leading ">"
            // picks the entries in which others listen to it; its own entries may stay at 1,
            // because an object being destroyed is not told.
            const std::string gone = ">" + all[doomed]->gameObject().name();
            world.Destroy(all[doomed]->gameObject());
            world.Step(0.02f);  // gone at the end of this frame
            // Only what stays is told: every contact with the destroyed object has ended for the others.
            for (const auto& [pair, count] : open) {
                if (count != 0 && pair.ends_with(gone))
                    ADD_FAILURE() << pair << " was left open by the other's destruction";
            }
            // The pointer dangles after the step, so it has to go before the list is walked again.
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(doomed));
            add();
        }
        // Brings the new collider and this frame's changes into the contacts before they are
        // compared.
        world.Step(0.02f);
        std::size_t expected = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const Collider2D& a = *all[i];
                const Collider2D& b = *all[j];
                // Spells out the full rule for a contact, layers and enabled state included,
                // without using the sweep.
                const bool counts = a.enabled() && b.enabled() && (a.isTrigger || b.isTrigger) &&
                                    physics.LayersTouch(a.layer, b.layer) && a.Overlaps(b);
                expected += counts ? 1 : 0;
                ASSERT_EQ(physics.IsTouching(a, b), counts) << "frame " << frame << ": " << i << " " << j;
                const std::string ab = a.gameObject().name() + ">" + b.gameObject().name();
                const std::string ba = b.gameObject().name() + ">" + a.gameObject().name();
                // Checks what the handlers were told, apart from what the system answers: both
                // directions must be open exactly while the pair touches.
                ASSERT_EQ(open[ab], counts ? 1 : 0) << ab << " in frame " << frame;
                ASSERT_EQ(open[ba], counts ? 1 : 0) << ba << " in frame " << frame;
            }
        }
        ASSERT_EQ(physics.contactCount(), expected) << "frame " << frame;
        touchingSeen += expected;
    }
    EXPECT_FALSE(fault) << "a start or an end was told twice";
    // Over 60 frames this asks for more than ten contacts a frame on average.
    EXPECT_GT(touchingSeen, 600u);  // crowded enough, on both layers, to mean something
}

TEST(Colliders, ReadAndWriteTheirAuthoredFields) {
    const struct {
        const char* type;
        const char* json;
    } cases[] = {
        {"CircleCollider2D", R"({"radius":0.25,"offset":{"x":1.0,"y":-2.0},"isTrigger":true,"layer":1})"},
        {"BoxCollider2D",
         R"({"size":{"x":3.0,"y":0.5},"offset":{"x":0.0,"y":0.5},"isTrigger":true,"layer":0})"},
    };
    for (const auto& c : cases) {
        const ComponentType* type = ComponentRegistry::Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        auto component = type->create();
        ContentReport report;
        const Json in = Json::parse(c.json);
        type->read(*component, in, JsonContext{&report, "test", "", ""});
        EXPECT_TRUE(report.Ok()) << c.type;
        // Reading and writing back must give the same JSON. The numbers used, such as 0.25 and -2,
        // are exact in binary, so no rounding can upset the comparison.
        EXPECT_EQ(ComponentRegistry::Fields(*component), in) << c.type;
    }
}

TEST(PhysicsLayers, LayersThatIgnoreEachOtherNeverTouchAndTheRestStillDo) {
    World world;
    auto make = [&](const char* name, Vec3 at, int layer, bool trigger) -> CircleCollider2D& {
        auto& object = world.CreateObject(name);
        object.transform().SetPosition(at);
        auto& c = object.AddComponent<CircleCollider2D>();
        c.radius = 1;
        c.layer = layer;
        c.isTrigger = trigger;
        return c;
    };
    // With radius 1 and centres at 0, 0.5 and 1 all three overlap one another, so only the layer
    // rules decide which pairs touch.
    auto& beeA = make("BeeA", {0, 0, 0}, 1, true);
    auto& beeB = make("BeeB", {0.5f, 0, 0}, 1, true);
    auto& flower = make("Flower", {1, 0, 0}, 0, false);
    auto& physics = Physics2D::Of(world);
    physics.IgnoreLayerCollision(1, 1);
    world.Step(0.02f);
    EXPECT_FALSE(physics.IsTouching(beeA, beeB));
    EXPECT_TRUE(physics.IsTouching(beeA, flower));
    EXPECT_TRUE(physics.IsTouching(beeB, flower));
    EXPECT_EQ(physics.contactCount(), 2u);

    physics.IgnoreLayerCollision(1, 1, false);
    // Turns the rules round with nothing moved: the next phase must start the contact between the
    // bees and end both with the flower. The last check asks in the order (1, 0), as ignoring
    // holds both ways.
    physics.IgnoreLayerCollision(0, 1);
    world.Step(0.02f);
    EXPECT_TRUE(physics.IsTouching(beeA, beeB));
    EXPECT_FALSE(physics.IsTouching(beeA, flower));
    EXPECT_TRUE(physics.LayersTouch(0, 0));
    EXPECT_FALSE(physics.LayersTouch(1, 0));
}

// Bees on a layer that ignores itself (left in any order) against a smaller layer: a wide field that starts
// far to the left still reaches the bees beyond the narrow flowers listed after it.
TEST(PhysicsLayers, BeesFindWhatReachesThemFromFarLeftInTheOtherLayer) {
    World world;
    auto& physics = Physics2D::Of(world);
    physics.IgnoreLayerCollision(1, 1);
    auto place = [&](Collider2D& c, Vec2 at, int layer, bool trigger) -> Collider2D& {
        c.gameObject().transform().SetPosition({at.x, at.y, 0});
        c.layer = layer;
        c.isTrigger = trigger;
        return c;
    };
    // Sorted by left edge the field comes first, at -10, with the flowers after it. For the bee at
    // 9 the search must get back past all those flowers, which end far short of it, to the one
    // wide entry that still reaches it.
    auto& fieldBox = world.CreateObject("Field").AddComponent<BoxCollider2D>();
    fieldBox.size = {20, 2};  // x from -10 to 10
    Collider2D& field = place(fieldBox, {0, 0}, 0, false);
    std::vector<Collider2D*> flowers;
    for (int i = 0; i < 5; ++i) {
        auto& c = world.CreateObject("Flower").AddComponent<CircleCollider2D>();
        // Centres at x -8, -6, -4, -2 and 0, all at y 5, well above the field's top at 1.
        flowers.push_back(&place(c, {-8.0f + 2.0f * static_cast<float>(i), 5}, 0, false));
    }
    std::vector<Collider2D*> bees;  // made right to left, so their list is out of order
    for (int i = 9; i >= 1; --i) {
        auto& c = world.CreateObject("Bee").AddComponent<CircleCollider2D>();
        c.radius = 0.25f;
        bees.push_back(&place(c, {static_cast<float>(i), 0}, 1, true));
    }
    auto& visitor = world.CreateObject("Visitor").AddComponent<CircleCollider2D>();
    visitor.radius = 0.25f;
    // Sits on the centre of the third flower and away from the field, so it adds exactly one
    // contact.
    place(visitor, {-4, 5}, 1, true);
    auto& stray = world.CreateObject("Stray").AddComponent<CircleCollider2D>();
    // Lies to the right of all that layer 0 holds, so its search must come back empty.
    place(stray, {30, 0}, 1, true);
    world.Step(0.02f);
    for (std::size_t i = 0; i < bees.size(); ++i) EXPECT_TRUE(physics.IsTouching(*bees[i], field)) << i;
    EXPECT_TRUE(physics.IsTouching(visitor, *flowers[2]));
    // Nine bees in the field and one visitor on its flower make ten.
    EXPECT_EQ(physics.contactCount(), bees.size() + 1);
}

TEST(PhysicsLayers, TheSettingsComponentAppliesItsAuthoredPairs) {
    World world;
    const ComponentType* type = ComponentRegistry::Find("PhysicsLayerSettings");
    ASSERT_NE(type, nullptr);
    auto detached = world.CreateDetached("Physics");
    auto& settings = detached->AddComponent(type->create());
    ContentReport report;
    // The pairs are read while the object is still outside the world, as with loaded content; they
    // take effect once it is adopted, with no step needed.
    type->read(settings, Json::parse(R"({"ignore":[{"a":1,"b":1},{"a":2,"b":5}]})"),
               JsonContext{&report, "test", "", ""});
    ASSERT_TRUE(report.Ok());
    world.Adopt(std::move(detached), nullptr);
    const auto& physics = Physics2D::Of(world);
    EXPECT_FALSE(physics.LayersTouch(1, 1));
    // Authored as 2 and 5 but asked the other way round. Layers 1 and 2 each appear in some pair
    // yet still touch, since only the listed pairs are ignored.
    EXPECT_FALSE(physics.LayersTouch(5, 2));
    EXPECT_TRUE(physics.LayersTouch(1, 2));
}

}  // namespace
}  // namespace Engine

/*
 * Checks who an event reaches when its subscriber list changes, first with plain subscriptions and
 * then with components living in a world. Handlers write to a shared journal or counter, and the
 * expected contents prove both who was called and in which order. Handlers run in the order they
 * were added, so several tests add the handler that removes or destroys ahead of its victim. The
 * world tests separate asking for a destruction from carrying it out, which takes a Step, a
 * FlushDestroyed or the end of the world.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

using Journal = std::vector<std::string>;

TEST(Event, SubscribersAddedDuringDispatchWaitForTheNextOne) {
    Event<int> ev;
    Subscription listening;
    std::vector<std::string> calls;
    ev.Add(
        [&](int v) {
            calls.push_back("first " + std::to_string(v));
            // Adds on the first raise only, so the second has exactly one late handler to reach.
            // Raise(1) counted one entry before calling it, so the new entry at index 1 lies
            // outside that loop.
            if (v == 1)
                ev.Add([&](int w) { calls.push_back("late " + std::to_string(w)); }, &listening);
        },
        &listening);
    ev.Raise(1);
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST(Event, SubscriberRemovedDuringDispatchIsNotCalledAfterwards) {
    Event<int> ev;
    Subscription listening;
    std::vector<int> calls;
    // Captured by reference because the removing handler has to be added before the id exists. The
    // id is filled in before the first raise.
    Event<int>::Id second = 0;
    ev.Add(
        [&](int) {
            calls.push_back(1);
            // During a dispatch this only marks the entry dead, and the erasing waits until the
            // outermost Raise ends. On the second raise the id matches nothing and the call has no
            // effect.
            ev.Remove(second);
        },
        &listening);
    second = ev.Add([&](int) { calls.push_back(2); }, &listening);
    ev.Raise(0);
    ev.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
    EXPECT_EQ(ev.Count(), 1u);
}

TEST(Event, RemoveOwnerAndRemoveAllDuringDispatch) {
    Event<> ev;
    Subscription first, second;
    int a = 0, b = 0;
    ev.Add(
        [&] {
            ++a;
            ev.RemoveAll();
        },
        &first);
    ev.Add([&] { ++b; }, &second);
    ev.Raise();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(ev.Empty());
    ev.Add([&] { ++a; }, &first);
    ev.Add([&] { ++b; }, &second);
    // Matches by the subscriber's address and leaves the subscription itself active. Only the
    // handler of first remains, which takes a from 1 to 2.
    ev.RemoveOwner(&second);
    ev.Raise();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
}

TEST(Event, ReentrantRaiseReachesEveryoneOnceAtEachLevel) {
    Event<int> ev;
    Subscription listening;
    Journal calls;
    ev.Add(
        [&](int depth) {
            calls.push_back("a" + std::to_string(depth));
            if (depth == 0)
                ev.Raise(1);
        },
        &listening);
    ev.Add([&](int depth) { calls.push_back("b" + std::to_string(depth)); }, &listening);
    ev.Raise(0);
    // The nested raise runs through both handlers before the outer one moves on to its second,
    // hence b1 before b0.
    EXPECT_EQ(calls, (Journal{"a0", "a1", "b1", "b0"}));
}

TEST(EventSubscription, HandlersLastAsLongAsTheirSubscription) {
    Event<> ev;
    int calls = 0;
    Subscription held = ev.Add([&] { ++calls; });
    {
        const Subscription dropped = ev.Add([&] { calls += 100; });
        ev.Raise();
    }
    // Both handlers ran once, 1 + 100. Leaving the block then ended the second one, so the next
    // raise adds just 1.
    EXPECT_EQ(calls, 101);
    Subscription moved = std::move(held);  // moving keeps the handler alive
    ev.Raise();
    EXPECT_EQ(calls, 102);
    EXPECT_FALSE(held.Active());
    // The move left held without a token, so Add sees an expired owner and returns 0, an id that
    // is never given out.
    EXPECT_EQ(ev.Add([&] { calls += 1000; }, &held), 0u);  // an ended subscription takes nothing
    // The old token is replaced, which ends the handler that was added through held and moved
    // here.
    moved.Reset();
    ev.Raise();
    EXPECT_EQ(calls, 102);
    EXPECT_TRUE(ev.Empty());
    ev.Add([&] { ++calls; }, &moved);  // a reset subscription starts afresh
    ev.Raise();
    EXPECT_EQ(calls, 103);
}

TEST(EventSubscription, MayOutliveTheEvent) {
    Subscription listening;
    {
        Event<> ev;
        ev.Add([] {}, &listening);
    }
    listening.Reset();  // touches nothing of the event that is gone (the sanitizer build checks)
    EXPECT_TRUE(listening.Active());
}

// A plain subscriber object with a life token, ended by deleting it.
struct Listener {
    Lifetime life;
    Journal* journal = nullptr;
    std::weak_ptr<char> LifeToken() const { return life.Token(); }
    void Hear(const std::string& what) const { journal->push_back(what); }
};

TEST(EventOwner, AnOwnerDeletedByAnEarlierHandlerIsNotCalledLaterInTheSameDispatch) {
    Event<> ev;
    Journal journal;
    auto doomed = std::make_unique<Listener>();
    doomed->journal = &journal;
    Subscription first;
    ev.Add(
        [&] {
            journal.push_back("first");
            // Frees the listener in the middle of the dispatch, while its entry is still in the
            // list. The entry's token has expired by the time the loop reaches it, so the raw
            // pointer is not used. On the second raise the pointer is already null and the reset
            // does nothing.
            doomed.reset();
        },
        &first);
    Listener* raw = doomed.get();
    ev.Add([raw] { raw->Hear("doomed"); }, raw);  // would read freed memory if called
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(journal, (Journal{"first", "first"}));
    EXPECT_EQ(ev.Count(), 1u);
}

// Listens to `ev` from Awake on; tells the journal about each call and about its own teardown.
struct Hearer : Component {
    Event<std::string>* ev = nullptr;
    Journal* journal = nullptr;
    std::string tag;
    Hearer(Event<std::string>& e, Journal& j, std::string t) : ev(&e), journal(&j), tag(std::move(t)) {}
    void Awake() override {
        ev->Add([this](const std::string& what) { journal->push_back(tag + " hears " + what); }, this);
    }
};

TEST(EventComponent, ADestroyedComponentIsNeverCalled) {
    Event<std::string> ev;
    Journal journal;
    World world;
    auto& object = world.CreateObject("Hearer");
    object.AddComponent<Hearer>(ev, journal, "h");
    auto& lone = world.CreateObject("Lone").AddComponent<Hearer>(ev, journal, "lone");
    // No Step comes before this, so both components are heard here only because Awake has already
    // run inside AddComponent.
    ev.Raise("one");
    world.Destroy(object);
    world.Destroy(lone);
    world.Step(0.1f);
    ev.Raise("two");
    EXPECT_EQ(journal, (Journal{"h hears one", "lone hears one"}));
    EXPECT_TRUE(ev.Empty());
}

TEST(EventComponent, DestroyedDuringADispatchItIsNotCalledLaterInIt) {
    // The earlier handler asks for the destruction, which the world only carries out at the end of the frame:
    // the subscription ends at the asking, for a component and for everything below a destroyed object.
    struct Case {
        const char* name;
        bool wholeObject;
    };
    for (const Case c : {Case{"component", false}, Case{"parent object", true}}) {
        SCOPED_TRACE(c.name);
        Event<std::string> ev;
        Journal journal;
        World world;
        auto& parent = world.CreateObject("Parent");
        auto& child = world.CreateObject("Child", &parent);
        const Ref<GameObject> parentRef(&parent);
        // Filled in further down, since the destroyer must be added before the victim's Awake adds
        // its own handler. In the opposite order the victim would hear the event before being
        // destroyed.
        Ref<Hearer> watched;
        Subscription first;
        ev.Add(
            [&](const std::string&) {
                journal.push_back("destroyer");
                // On the second raise the victim is gone in both cases, so the handler only writes
                // its journal line and destroys nothing more.
                if (GameObject* p = parentRef.Get(); p != nullptr && c.wholeObject) {
                    world.Destroy(*p);
                } else if (Hearer* victim = watched.Get()) {
                    world.Destroy(*victim);
                }
            },
            &first);
        watched = &child.AddComponent<Hearer>(ev, journal, "victim");
        ev.Raise("one");
        EXPECT_TRUE(watched);  // still there until the frame ends
        world.Step(0.1f);
        EXPECT_FALSE(watched);
        ev.Raise("two");
        EXPECT_EQ(journal, (Journal{"destroyer", "destroyer"}));
    }
}

TEST(EventComponent, NotCalledFromItsOwnTeardownOn) {
    // Components going away together raise events in their OnDisable and OnDestroy: none of them is
    // called any more, whether the destruction was asked for or comes with the world's end.
    struct Raiser : Component {
        Event<std::string>* ev = nullptr;
        explicit Raiser(Event<std::string>& e) : ev(&e) {}
        void OnDisable() override { ev->Raise("disable"); }
        void OnDestroy() override { ev->Raise("destroy"); }
    };
    for (const bool worldEnds : {false, true}) {
        SCOPED_TRACE(worldEnds ? "world ends" : "destroyed");
        Event<std::string> ev;
        Journal journal;
        Journal survivor;
        Subscription watching;
        // Proves that the teardown events were raised at all. Without it, an empty journal would
        // also pass if the Raiser had never run.
        ev.Add([&](const std::string& what) { survivor.push_back(what); }, &watching);
        {
            // Declared inside the block so that its end can be the teardown under test, while the
            // event and journals outside outlive it. The Raiser sits between a Hearer on the same
            // object and one on a child, so listeners attached before and after it are both
            // covered.
            World world;
            auto& object = world.CreateObject("Object");
            object.AddComponent<Hearer>(ev, journal, "before");
            object.AddComponent<Raiser>(ev);
            world.CreateObject("Child", &object).AddComponent<Hearer>(ev, journal, "child");
            if (!worldEnds) {
                world.Destroy(object);
                world.FlushDestroyed();
                EXPECT_EQ(world.roots().size(), 0u);
            }
        }
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // journal.
        EXPECT_TRUE(journal.empty()) << journal.front();
        EXPECT_EQ(survivor, (Journal{"disable", "destroy"}));  // the events themselves did go out
    }
}

TEST(EventComponent, AnEndedOwnerAddsNothing) {
    Event<> ev;
    World world;
    struct Plain : Component {};
    auto& c = world.CreateObject("Plain").AddComponent<Plain>();
    // The destruction is only asked for and no step follows, so c is still a valid reference. Its
    // subscriber token has already ended, though, and that alone makes Add refuse it.
    world.Destroy(c);
    int calls = 0;
    EXPECT_EQ(ev.Add([&] { ++calls; }, &c), 0u);
    ev.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ev.Empty());
}

}  // namespace
}  // namespace Engine

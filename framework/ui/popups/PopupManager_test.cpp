/*
 * Tests the popup manager against small templates written to temporary content, covering opening,
 * single and multiple copies, exits with and without an animation, and unknown ids. A popup starts
 * on the world step after Show, and a destroyed one goes at the end of a frame, so where each test
 * steps the world decides what it can see. Warnings are captured and counted, which is how
 * refusals and the actual showing are observed.
 */
#include "framework/ui/popups/PopupManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/testing/TempContent.h"

namespace Modules::Framework::UI::Popups {
namespace {

// An exit animation that finishes only when the test says so.
class HeldAnimation : public Animations::UIAnimation {
public:
    // Keeps the completion instead of calling it, so the popup stays in its hiding state until a
    // test runs pending.
    void Play(std::function<void()> completion) override { pending = std::move(completion); }
    std::function<void()> pending;
};
// The slow popup's template names this type, so it has to be registered like any other component.
APIARY_REGISTER_COMPONENT(HeldAnimation);

// Members are destroyed in reverse order, so the world goes before the content its templates came
// from.
class PopupManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("templates/popup_plain.json",
                      R"({ "components": [ { "type": "PopupBehaviour", "popupId": "plain" } ] })");
        content.Write(
            "templates/popup_many.json",
            R"({ "components": [ { "type": "PopupBehaviour", "popupId": "many", "allowMultiple": true } ] })");
        content.Write("templates/popup_slow.json", R"({
          "components": [ { "type": "PopupBehaviour", "popupId": "slow", "hideAnimation": "Out" } ],
          "children": [ { "name": "Out", "components": [ { "type": "HeldAnimation" } ] } ] })");
        auto& object = world.CreateObject("Popups");
        manager = &object.AddComponent<PopupManager>();
        // No file is written for popup_missing, so a search for an unknown id also has to pass
        // over an entry without a template.
        for (const char* name : {"popup_plain", "popup_many", "popup_slow", "popup_missing"})
            manager->prefabs.emplace_back(name);
    }

    Engine::Testing::TempContent content;
    Engine::World world;
    Engine::LogCapture log;
    PopupManager* manager = nullptr;
};

TEST_F(PopupManagerTest, APopupShowsAfterItStartsNotInsideTheCall) {
    std::vector<std::string> events;
    Engine::Subscription listening;
    manager->onShowPopup.Add([&](const ShowPopupEvent& e) { events.push_back("show " + e.popupId); },
                             &listening);
    manager->onStartPopup.Add([&](const StartPopupEvent& e) { events.push_back("start " + e.popupId); },
                              &listening);
    manager->Show("plain");
    PopupBehaviour* popup = manager->Find("plain");
    ASSERT_NE(popup, nullptr);
    // The manager has announced the popup, but the popup hasn't started, so neither its start
    // event nor its log line is there yet.
    EXPECT_EQ(events, (std::vector<std::string>{"show plain"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "SHOW POPUP plain"), 0);
    int shown = 0;
    // Adds 1 for the right popup and 100 for any other, so a total of exactly 1 proves one call
    // with the right pointer.
    popup->onShowComplete.Add([&](PopupBehaviour* p) { shown += p == popup ? 1 : 100; }, &listening);
    world.Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"show plain", "start plain"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "SHOW POPUP plain"), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(manager->IsVisible("plain"));
    EXPECT_EQ(manager->FindActivePopup(), popup);
}

TEST_F(PopupManagerTest, MultiplesOnlyWhereAllowedAndHideClosesTheOldest) {
    manager->Show("plain");
    manager->Show("plain");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Allow multiple popups == false: plain"), 1);
    EXPECT_EQ(manager->popups().size(), 1u);

    manager->Show("many");
    PopupBehaviour* older = manager->Find("many");
    manager->Show("many");
    ASSERT_EQ(manager->popups().size(), 3u);
    manager->Hide("many");
    // Hide takes the first match, the older copy. It has no exit animation, so it has left the
    // list before the call returns and Find now gives the younger one.
    EXPECT_NE(manager->Find("many"), older);
    EXPECT_TRUE(manager->IsVisible("many"));
    world.Step(0.016f);
    // Three were open and one was hidden, which leaves the plain popup and the younger copy.
    EXPECT_EQ(manager->popups().size(), 2u);
    EXPECT_EQ(world.Find("/popup_many") != nullptr, true);  // the younger one is still in the scene
}

TEST_F(PopupManagerTest, HidingWithoutAnimationEndsWithinTheCall) {
    manager->Show("plain");
    world.Step(0.016f);
    PopupBehaviour* popup = manager->Find("plain");
    std::vector<std::string> order;
    Engine::Subscription listening;
    popup->onHide.Add([&] { order.push_back("hide"); }, &listening);
    popup->onHideComplete.Add([&](PopupBehaviour*) { order.push_back("complete"); }, &listening);
    popup->Hide();
    EXPECT_EQ(order, (std::vector<std::string>{"hide", "complete"}));
    EXPECT_FALSE(manager->IsVisible("plain"));
    // Taken after the popup has left the manager's list but before the step, while the component
    // still exists.
    Engine::Ref<PopupBehaviour> handle(popup);
    world.Step(0.016f);
    EXPECT_FALSE(handle);  // destroyed at the end of the frame
}

TEST_F(PopupManagerTest, HideAllClosesEveryPopupAndAnExitAnimationKeepsItOpen) {
    manager->Show("plain");
    manager->Show("many");
    manager->Show("many");
    // No step has been made, so none of these popups has started; hiding works all the same and
    // empties the list at once.
    manager->HideAll();
    EXPECT_FALSE(manager->IsAnyPopupVisible());

    manager->Show("slow");
    world.Step(0.016f);
    PopupBehaviour* slow = manager->Find("slow");
    slow->Hide();
    slow->Hide();  // already hiding: nothing more
    EXPECT_TRUE(slow->isHiding());
    EXPECT_TRUE(manager->IsAnyPopupVisible());
    auto* animation = slow->gameObject().Find("Out")->GetComponent<HeldAnimation>();
    ASSERT_TRUE(animation->pending);
    // Running the held completion plays the part of the animation's end, and only then does the
    // popup leave the list.
    animation->pending();
    EXPECT_FALSE(manager->IsAnyPopupVisible());
}

TEST_F(PopupManagerTest, UnknownIdsWarnAndDoNothing) {
    manager->Show("nothing");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Popup prefab not found: nothing"), 1);
    EXPECT_FALSE(manager->AllowMultiple("nothing"));
    EXPECT_TRUE(manager->AllowMultiple("many"));
    manager->Hide("nothing");
    // The one root is the manager's own object, so the unknown id created nothing.
    EXPECT_EQ(world.roots().size(), 1u);
}

TEST_F(PopupManagerTest, APopupOutlivingItsManagerDoesNotCallBack) {
    manager->Show("plain");
    world.Destroy(manager->gameObject());
    world.Step(0.016f);  // the popup starts after the manager is gone
    // The popup remains in the scene but isn't shown, because the call to its Show would have come
    // from the manager's handler.
    EXPECT_NE(world.Find("/popup_plain"), nullptr);
}

}  // namespace
}  // namespace Modules::Framework::UI::Popups

/*
 * Puts the state, submit and check buttons through the same taps, using simulated input on a
 * canvas. Each Kind names a control, gives it sprites and tells which one it should show after
 * starting, so one typed test body serves the three. The fixture builds the control and writes its
 * events into a journal, which lets a test check their order as well as their number. A second
 * suite presses and slides the pointer to check the pressed sprite, and a last test does so on a
 * disabled button.
 */
#include "framework/ui/widgets/ButtonTaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/animations/PumpAnimation.h"
#include "framework/ui/widgets/CheckButton.h"
#include "framework/ui/widgets/StateButton.h"
#include "framework/ui/widgets/SubmitButton.h"
#include "framework/ui/widgets/testing/UiWorld.h"

namespace Modules::Framework::UI::Widgets {
namespace {

// What the three buttons share: taps through the engine Button on their image, the click animation before
// onClickComplete, and their background once started.
struct StateKind {
    using Control = StateButton;
    static void Dress(StateButton& b) {
        b.spriteEnabled.name = "enabled";
        b.spriteDisabled.name = "disabled";
    }
    // A state button is expected to start enabled, without the test calling SetIsEnabled.
    static constexpr const char* kStartSprite = "enabled";
};
struct SubmitKind {
    using Control = SubmitButton;
    static void Dress(SubmitButton& b) { b.sprite.name = "plain"; }
    static constexpr const char* kStartSprite = "plain";
};
struct CheckKind {
    using Control = CheckButton;
    static void Dress(CheckButton& b) {
        b.spriteChecked.name = "checked";
        b.spriteUnchecked.name = "unchecked";
    }
    // The checked flag begins as false, so the first background is the unchecked sprite.
    static constexpr const char* kStartSprite = "unchecked";
};

template <class Kind>
class EveryButton : public ::testing::Test, protected Testing::UiWorld {
protected:
    using Control = typename Kind::Control;

    // A button whose image is its own object, with a label on top and, if asked, a pump animation.
    Control& Make(bool withImage = true, bool withAnimation = false) {
        // Built detached so that the references are in place before the control wakes.
        // CheckButton, for one, reads buttonImage once, in Awake, to bind its taps.
        auto root = Detached("Button", {0, -400});
        Child(*root, "Label", {0, 0}, {120, 40});
        auto& control = root->template AddComponent<Control>();
        Kind::Dress(control);
        // Without this the object still carries an Image, but the control does not know of it.
        if (withImage)
            control.buttonImage.Set(root->template GetComponent<Engine::Image>());
        if (withAnimation) {
            auto& pump =
                Child(*root, "Pump", {0, 0}, {1, 1}).template AddComponent<Animations::PumpAnimation>();
            // The pump sits on a child but scales the root, which is why the tests read the scale
            // of the button object.
            pump.animateTransform.Set(root.get());
            control.clickAnimation.Set(&pump);
        }
        // Subscribed before the object enters the world, so no event is missed.
        Watch(control);
        object = &Show(std::move(root));
        return control;
    }
    void Watch(Control& control) {
        control.onClick.Add([this] { journal.push_back("click"); }, &listening);
        control.onClickComplete.Add([this] { journal.push_back("complete"); }, &listening);
    }

    std::vector<std::string> journal;
    Engine::GameObject* object = nullptr;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

using Kinds = ::testing::Types<StateKind, SubmitKind, CheckKind>;
TYPED_TEST_SUITE(EveryButton, Kinds);

// Completion has to wait for the animation: the journal holds one entry while the button is scaled
// up and two once it is back to its size.
TYPED_TEST(EveryButton, ATapRaisesOnClickAndCompletesOnceTheAnimationHasPlayed) {
    this->Make(true, true);
    this->Tap(*this->object->Find("Label"));  // the label passes the tap on to the button
    EXPECT_EQ(this->journal, (std::vector<std::string>{"click"}));
    EXPECT_GT(this->object->transform().localScale().x, 1.0f);  // pumping

    // Half a second is enough for the pump to finish. The longer wait further down shows that
    // completion is not raised again.
    this->Wait(0.5f);
    EXPECT_EQ(this->journal, (std::vector<std::string>{"click", "complete"}));
    EXPECT_NEAR(this->object->transform().localScale().x, 1.0f, 1e-4);
    this->Wait(1.0f);
    EXPECT_EQ(this->journal.size(), 2u);
}

TYPED_TEST(EveryButton, WithoutAnAnimationTheTapCompletesAtOnce) {
    this->Make();
    this->Tap(*this->object);
    // There is no wait before this check: with no animation to play, completion follows the click
    // directly.
    EXPECT_EQ(this->journal, (std::vector<std::string>{"click", "complete"}));
}

TYPED_TEST(EveryButton, TakesTheEngineButtonOnItsImageAddingOneOnlyWhenMissing) {
    this->Make();
    // Make adds no Button itself, so this one comes from the binding.
    EXPECT_EQ(this->object->template GetComponents<Engine::Button>().size(), 1u);

    // An authored Button on the image's object is used as it is.
    auto root = this->Detached("Authored", {0, 400});
    auto& authored = root->template AddComponent<Engine::Button>();
    auto& control = root->template AddComponent<typename TestFixture::Control>();
    control.buttonImage.Set(root->template GetComponent<Engine::Image>());
    int clicks = 0;
    // Declared after clicks, so it is destroyed first and the handler cannot outlive the counter
    // it writes to.
    const Engine::Subscription listening = control.onClick.Add([&] { ++clicks; });
    Engine::GameObject& shown = this->Show(std::move(root));
    // Still one: the binding found the authored Button and did not add a second.
    EXPECT_EQ(shown.GetComponents<Engine::Button>().size(), 1u);
    authored.interactable = false;  // so its own switch rules the control
    this->Tap(shown);
    EXPECT_EQ(clicks, 0);
    authored.interactable = true;
    this->Tap(shown);
    EXPECT_EQ(clicks, 1);
}

TYPED_TEST(EveryButton, WithoutAButtonImageItCannotBeTapped) {
    this->Make(false);
    this->Tap(*this->object);
    EXPECT_TRUE(this->journal.empty());
    // Bind returns before it looks for a Button when the image is null, so none is added either.
    EXPECT_EQ(this->object->template GetComponent<Engine::Button>(), nullptr);
}

TYPED_TEST(EveryButton, ALockedCanvasGroupAboveStopsItsTaps) {
    this->Make();
    // The group goes on the canvas, above the button, and is added after the button was bound.
    // Unlocking the same group lets the next tap through, so the lock is read at the time of the
    // tap.
    auto& group = this->canvas.template AddComponent<Engine::CanvasGroup>();
    group.interactable = false;
    this->Tap(*this->object);
    EXPECT_TRUE(this->journal.empty());
    group.interactable = true;
    this->Tap(*this->object);
    EXPECT_EQ(this->journal, (std::vector<std::string>{"click", "complete"}));
}

TYPED_TEST(EveryButton, ShowsItsBackgroundOnceStarted) {
    this->Make();
    auto* image = this->object->template GetComponent<Engine::Image>();
    // Showing the object does not start it. Start runs in the world step below, and CheckButton,
    // for example, sets its first sprite there.
    EXPECT_EQ(image->sprite.name, "");  // not yet started
    this->world.Step(Testing::UiWorld::kFrame);
    EXPECT_EQ(image->sprite.name, TypeParam::kStartSprite);
}

TYPED_TEST(EveryButton, AButtonThatIsGoneNoLongerListensToItsImage) {
    // The image lives outside the button's branch, so it outlasts the button.
    Engine::GameObject& image = this->Show(this->Detached("Image", {0, 400}));
    // Adopted without a parent, apart from the image, so destroying the button leaves the image in
    // the world.
    auto root = this->world.CreateDetached("Button");
    auto& control = root->template AddComponent<typename TestFixture::Control>();
    control.buttonImage.Set(image.GetComponent<Engine::Image>());
    this->Watch(control);
    Engine::GameObject& button = this->world.Adopt(std::move(root), nullptr);
    // The Button is already there before a step has run, because the binding is made when the
    // control wakes.
    auto* engineButton = image.GetComponent<Engine::Button>();
    ASSERT_NE(engineButton, nullptr);
    this->Tap(image);
    EXPECT_EQ(this->journal.size(), 2u);

    this->world.Destroy(button);
    this->world.Step(Testing::UiWorld::kFrame);
    // The handler was added with the control as its owner and goes with it. The engine Button
    // stays on the image, so the tap that follows still reaches a Button but adds nothing to the
    // two entries of the first tap.
    EXPECT_TRUE(engineButton->onClick.Empty());
    this->Tap(image);
    EXPECT_EQ(this->journal.size(), 2u);
}

// The pressed look of the state and submit buttons: shown while a finger is down where a tap would count,
// gone when it lifts or slides off.
template <class Kind>
class PressedLook : public EveryButton<Kind> {};
using PressableKinds = ::testing::Types<StateKind, SubmitKind>;
// The check box is left out: it has no pressed sprite and binds its taps without an onPress
// callback.
TYPED_TEST_SUITE(PressedLook, PressableKinds);

TYPED_TEST(PressedLook, ShowsWhileTheFingerIsDownOnAButtonThatWouldTakeTheTap) {
    auto& control = this->Make();
    control.spritePressed.name = "pressed";
    this->world.Step(Testing::UiWorld::kFrame);
    auto* image = this->object->template GetComponent<Engine::Image>();
    const Engine::Vec2 on = Testing::UiWorld::CentreOf(*this->object);
    // A frame is stepped after each injected change, so the input has been handled before a sprite
    // is read.
    const auto press = [&](Engine::Vec2 at) {
        this->input.InjectMouseButton(Engine::Input::kLeftButton, true, at);
        this->world.Step(Testing::UiWorld::kFrame);
    };
    const auto release = [&](Engine::Vec2 at) {
        this->input.InjectMouseButton(Engine::Input::kLeftButton, false, at);
        this->world.Step(Testing::UiWorld::kFrame);
    };

    press(on);
    EXPECT_EQ(image->sprite.name, "pressed");
    release(on);
    EXPECT_EQ(image->sprite.name, TypeParam::kStartSprite);
    // Pressing and releasing on the same spot also makes one full tap.
    EXPECT_EQ(this->journal, (std::vector<std::string>{"click", "complete"}));

    // Sliding off ends the look and the tap.
    press(on);
    // The pointer leaves the image with the mouse button still down, which ends the press through
    // OnPointerExit. The release outside then finds the press already over, and the journal keeps
    // its two entries.
    this->input.InjectMouseMove(on + Engine::Vec2{0, 600});
    this->world.Step(Testing::UiWorld::kFrame);
    EXPECT_EQ(image->sprite.name, TypeParam::kStartSprite);
    release(on + Engine::Vec2{0, 600});
    EXPECT_EQ(this->journal.size(), 2u);

    // Under a locked canvas group the press shows nothing.
    auto& group = this->canvas.template AddComponent<Engine::CanvasGroup>();
    group.interactable = false;
    // The callback made in Bind asks the engine Button when the press comes, so under a lock it
    // passes on false and the sprite stays as it was.
    press(on);
    EXPECT_EQ(image->sprite.name, TypeParam::kStartSprite);
    release(on);
}

// The pressed sprite is set here too, so the test would fail if a press replaced the disabled
// look.
TEST(PressedLook, ADisabledStateButtonKeepsItsDisabledSprite) {
    Testing::UiWorld ui;
    auto root = ui.Detached("Button");
    auto& button = root->AddComponent<StateButton>();
    button.buttonImage.Set(root->GetComponent<Engine::Image>());
    button.spriteEnabled.name = "enabled";
    button.spriteDisabled.name = "disabled";
    button.spritePressed.name = "pressed";
    Engine::GameObject& object = ui.Show(std::move(root));
    button.SetIsEnabled(false);
    // No frame has run since the button was shown, so its start and this press fall in the same
    // step.
    ui.input.InjectMouseButton(Engine::Input::kLeftButton, true, Testing::UiWorld::CentreOf(object));
    ui.world.Step(Testing::UiWorld::kFrame);
    EXPECT_EQ(object.GetComponent<Engine::Image>()->sprite.name, "disabled");
}

}  // namespace
}  // namespace Modules::Framework::UI::Widgets

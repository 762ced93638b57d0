/*
 * Draws one base building from its manager's record and keeps the drawing in step with the clock.
 * Awake subscribes to the manager's events and notes the resting scale and rotation, Start draws
 * everything once, and Update redraws fully only when the construction state differs from
 * shownUpgrading_, otherwise refreshing just the timer. A started construction is drawn at once,
 * while a completed or finished one is drawn after a short delay. The drawing methods read the
 * current state afresh, so they can be called at any time after Awake.
 */
#include "game/basezone/components/BaseBuildingComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/utilities/UnixTime.h"
#include "game/basezone/dataobjects/ShowBuildingInProgressPopupArgs.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/basezone/utilities/ConstructionTimer.h"

namespace Modules::Game::BaseZone::Components {

using Framework::Services::ServiceContainer;

namespace {

// In degrees, an absolute angle and not an offset: the hammer swings between its resting rotation
// and this one.
constexpr float kHammerAngle = -25;
constexpr float kHammerSwingDuration = 0.3f;
// Collecting a construction plays its own effects first; the building shows the new level a little later.
constexpr float kCollectedUpdateDelay = 0.5f;

// Touches the object only when its state really changes, since the timer calls this on every
// frame. A part that is not set is ignored.
void Show(Engine::GameObject* object, bool visible) {
    if (object != nullptr && object->activeSelf() != visible)
        object->SetActive(visible);
}

}  // namespace

void BaseBuildingComponent::Awake() {
    popupManager_ = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    baseBuildingManager_ = ServiceContainer::Get<Managers::BaseBuildingManager>();
    if (Managers::BaseBuildingManager* buildings = baseBuildingManager_.Get()) {
        buildings->onUpgradeBaseBuilding.Add(
            [this](const Events::UpgradeBaseBuildingEvent& e) {
                // The manager raises its events for all buildings, so each component picks out its
                // own by id.
                if (e.baseBuildingId == baseBuildingId)
                    UpdateAll();
            },
            this);
        buildings->onCompleteBaseBuilding.Add(
            [this](const Events::CompleteBaseBuildingEvent& e) {
                if (e.baseBuildingId == baseBuildingId)
                    UpdateAfterDelay();
            },
            this);
        buildings->onFinishBaseBuilding.Add(
            [this](const Events::FinishBaseBuildingEvent& e) {
                if (e.baseBuildingId == baseBuildingId)
                    UpdateAfterDelay();
            },
            this);
    }
    // Taken before a pulse can change the scale; UpdateModel multiplies this value and returns to
    // it. Without a picture it stays at 1, 1, 1.
    if (Engine::GameObject* picture = Picture())
        restScale_ = picture->transform().localScale();
    if (Engine::GameObject* hammer = spriteHammer.Get())
        hammerRestRotation_ = hammer->transform().localRotation();
    UI::Components::InteractableComponent* tap =
        interactable.Get() != nullptr ? interactable.Get()
                                      : gameObject().GetComponent<UI::Components::InteractableComponent>();
    // The lambda calls the virtual OnInteraction, so a kind of building changes its tap by
    // overriding that method and needs no subscription of its own.
    if (tap != nullptr)
        tap->onInteraction.Add([this] { OnInteraction(); }, this);
}

void BaseBuildingComponent::Start() {
    UpdateAll();
}

void BaseBuildingComponent::Update() {
    // The countdown follows the clock; when the time runs out (or an accelerator ends it) the building
    // stops showing the construction by itself.
    if (isUpgrading() != shownUpgrading_)
        UpdateAll();
    else
        UpdateTimer();
}

DataObjects::BaseBuildingData* BaseBuildingComponent::baseBuildingData() const {
    const Managers::BaseBuildingManager* buildings = baseBuildingManager_.Get();
    return buildings != nullptr ? buildings->FindBaseBuildingData(baseBuildingId) : nullptr;
}

bool BaseBuildingComponent::isUpgrading() const {
    const Managers::BaseBuildingManager* buildings = baseBuildingManager_.Get();
    return buildings != nullptr && buildings->IsUpgradeInProgress(baseBuildingId);
}

// The level alone decides: a building in its first construction is still at level 0 and so counts
// as locked.
bool BaseBuildingComponent::isUnlocked() const {
    const DataObjects::BaseBuildingData* data = baseBuildingData();
    return data != nullptr && data->level > 0;
}

Engine::GameObject* BaseBuildingComponent::Picture() const {
    UI::Components::SpriteArrayRenderer* renderer = spriteArrayRenderer.Get();
    return renderer != nullptr ? &renderer->gameObject() : nullptr;
}

void BaseBuildingComponent::UpdateAll() {
    // Recorded first, so that Update sees no difference on the next frame and does not redraw
    // everything again.
    shownUpgrading_ = isUpgrading();
    UpdateHud();
    UpdateModel();
    UpdateTimer();
}

void BaseBuildingComponent::UpdateAfterDelay() {
    // The construction has ended on purpose: the old picture stays until the delayed update, not only until
    // the next frame notices the change.
    shownUpgrading_ = isUpgrading();
    // Until this call runs, Update finds the states equal and only calls UpdateTimer. That hides
    // the countdown as soon as the construction is no longer in progress, while the hammer, lock
    // and picture keep their old look for the half second.
    Engine::Tweens::Of(world()).DelayedCall(kCollectedUpdateDelay, [this] { UpdateAll(); }).SetTarget(*this);
}

void BaseBuildingComponent::UpdateHud() {
    const bool upgrading = isUpgrading();
    // The first construction already takes the lock away, although the level is still 0.
    Show(spriteLocked.Get(), !isUnlocked() && !upgrading);
    Engine::GameObject* hammer = spriteHammer.Get();
    if (hammer == nullptr)
        return;
    Show(hammer, upgrading);
    auto& tweens = Engine::Tweens::Of(world());
    // UpdateHud may run several times during one construction; the check keeps a second swing from
    // being started on top of the first.
    if (upgrading && !hammerTween_) {
        hammerTween_ = &tweens.LocalRotate(hammer->transform(), kHammerAngle, kHammerSwingDuration)
                            .SetLoops(-1, Engine::LoopType::Yoyo);
    } else if (!upgrading) {
        if (Engine::Tween* swing = hammerTween_.Get())
            swing->Kill();
        // Killing the swing leaves the hammer at whatever angle it had reached, so the resting
        // rotation is set by hand for the next construction to start from.
        hammer->transform().SetLocalRotation(hammerRestRotation_);
    }
}

void BaseBuildingComponent::UpdateModel() {
    const bool upgrading = isUpgrading();
    const bool unlocked = isUnlocked();
    Show(buildingBase.Get(), !unlocked || upgrading);
    const DataObjects::BaseBuildingData* data = baseBuildingData();
    // A building without a record is drawn like level 0.
    const int level = data != nullptr ? data->level : 0;
    UI::Components::SpriteArrayRenderer* renderer = spriteArrayRenderer.Get();
    Engine::GameObject* picture = Picture();
    if (renderer == nullptr || picture == nullptr)
        return;
    if (upgrading) {
        // The frame index equals the level, so a first construction (level 0) already shows frame
        // 1.
        renderer->SetIndex(level + 1);  // the coming level
        if (!pulseTween_) {
            picture->transform().SetLocalScale(restScale_);
            // progressAnimRate counts growing or shrinking legs per second and must not be 0: 2.5
            // makes each leg last 0.4 seconds. With a resting scale of 2 and a factor of 1.1 the
            // picture moves between 2 and 2.2.
            pulseTween_ =
                &Engine::Tweens::Of(world())
                     .Scale(picture->transform(), restScale_ * progressScaleFactor, 1 / progressAnimRate)
                     .SetLoops(-1, Engine::LoopType::Yoyo);
        }
    } else {
        if (Engine::Tween* pulse = pulseTween_.Get())
            pulse->Kill();
        // The kill can come in the middle of a pulse, so the resting scale is restored explicitly.
        picture->transform().SetLocalScale(restScale_);
        renderer->SetIndex(level);
    }
    // Switching the building's own object off would silence the building itself.
    if (picture != &gameObject())
        Show(picture, unlocked || upgrading);
}

void BaseBuildingComponent::UpdateTimer() {
    const bool upgrading = isUpgrading();
    Show(timerCanvas.Get(), upgrading);
    Engine::Text* text = timer.Get();
    const DataObjects::BaseBuildingData* data = baseBuildingData();
    if (!upgrading || text == nullptr || data == nullptr)
        return;
    // Widened to 64 bits before subtracting, so the difference of two 32-bit times cannot
    // overflow.
    const std::int64_t remaining =
        static_cast<std::int64_t>(data->timeEnd) - Framework::Utilities::UnixTime::now();
    text->text = Utilities::ConstructionTimer::FormatRemaining(remaining);
}

void BaseBuildingComponent::ShowPopup(const std::string& popupId,
                                      const Framework::UI::Popups::PopupArgs& args) const {
    // Without a popup manager, or with any popup open, the request is dropped and not queued: the
    // player has to tap again.
    Framework::UI::Popups::PopupManager* popups = popupManager_.Get();
    if (popups == nullptr || popups->IsAnyPopupVisible())
        return;
    popups->Show(popupId, &args);
}

// The result depends on isUpgrading() alone, so it is also true when ShowPopup returned early
// because another popup was open.
bool BaseBuildingComponent::ShowBuildingInProgress() const {
    if (!isUpgrading())
        return false;
    ShowPopup("building_in_progress", DataObjects::ShowBuildingInProgressPopupArgs(baseBuildingId));
    return true;
}

APIARY_REGISTER_COMPONENT(BaseBuildingComponent);

}  // namespace Modules::Game::BaseZone::Components

#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "game/basezone/dataobjects/BaseBuildingData.h"
#include "game/ui/components/InteractableComponent.h"
#include "game/ui/components/SpriteArrayRenderer.h"

namespace Modules::Framework::UI::Popups {
class PopupManager;
}

namespace Modules::Game::BaseZone::Managers {
class BaseBuildingManager;
}

namespace Modules::Game::BaseZone::Components {

// One base building in the shown base zone: it draws the building's state (lock, construction hammer,
// picture of its level, countdown) and opens the building's popup when tapped. The kinds of building differ
// only in what a tap opens (OnInteraction).
//
// The picture, the lock, the hammer, the base and the timer are objects of their own below the building:
// they are shown and hidden by switching them on and off.
class BaseBuildingComponent : public Engine::Component {
public:
    std::int32_t baseBuildingId = 0;
    std::int32_t baseBuildingType = 0;
    Engine::ObjectRef<Engine::GameObject> buildingBase;  // under an unbuilt or constructing building
    Engine::ObjectRef<Game::UI::Components::SpriteArrayRenderer> spriteArrayRenderer;  // one frame per level
    Engine::ObjectRef<Engine::GameObject> spriteLocked;
    Engine::ObjectRef<Engine::GameObject> spriteHammer;
    Engine::ObjectRef<Engine::GameObject> timerCanvas;
    Engine::ObjectRef<Engine::Text> timer;
    float progressScaleFactor = 1.1f;
    float progressAnimRate = 2.5f;
    // The tap that opens the building's popup; the interactable on the building's own object when not set.
    Engine::ObjectRef<Game::UI::Components::InteractableComponent> interactable;

    void Awake() override;
    void Start() override;
    void Update() override;

    // A construction of this building is running (IsUpgradeInProgress).
    bool isUpgrading() const;
    // The building has a record and is built (level > 0).
    bool isUnlocked() const;

    // What a tap does; the plain building does nothing.
    virtual void OnInteraction() {}

    // The HUD (lock and hammer), the model (base, picture and its pulse) and the countdown.
    void UpdateAll();
    void UpdateHud();
    void UpdateModel();
    void UpdateTimer();

    DataObjects::BaseBuildingData* baseBuildingData() const;
    Engine::Vec3 restScale() const { return restScale_; }

    template <class V>
    void Visit(V& v) {
        v("baseBuildingId", baseBuildingId);
        v("baseBuildingType", baseBuildingType);
        v("buildingBase", buildingBase);
        v("spriteArrayRenderer", spriteArrayRenderer);
        v("spriteLocked", spriteLocked);
        v("spriteHammer", spriteHammer);
        v("timerCanvas", timerCanvas);
        v("timer", timer);
        v("progressScaleFactor", progressScaleFactor);
        v("progressAnimRate", progressAnimRate);
        v("interactable", interactable);
    }

protected:
    // Shows a popup for this building unless one is already open (taps on the map wait until it closes).
    void ShowPopup(const std::string& popupId, const Framework::UI::Popups::PopupArgs& args) const;
    // While a construction runs every kind of building opens "building_in_progress"; true when it did.
    bool ShowBuildingInProgress() const;

    Framework::UI::Popups::PopupManager* popupManager() const { return popupManager_.Get(); }
    Managers::BaseBuildingManager* baseBuildingManager() const { return baseBuildingManager_.Get(); }

private:
    Engine::GameObject* Picture() const;
    void UpdateAfterDelay();

    Engine::Ref<Framework::UI::Popups::PopupManager> popupManager_;
    Engine::Ref<Managers::BaseBuildingManager> baseBuildingManager_;
    Engine::Vec3 restScale_{1, 1, 1};
    float hammerRestRotation_ = 0;
    Engine::Ref<Engine::Tween> hammerTween_;
    Engine::Ref<Engine::Tween> pulseTween_;
    bool shownUpgrading_ = false;
};

}  // namespace Modules::Game::BaseZone::Components

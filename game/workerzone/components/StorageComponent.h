#pragma once

#include "game/ui/components/BuildingHUD.h"

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Image.h"
#include "game/ui/components/InteractableComponent.h"
#include "game/ui/components/SpriteArrayRenderer.h"
#include "game/workerzone/dataobjects/StorageData.h"

namespace Modules::Framework::UI::Popups {
class PopupManager;
}
namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::WorkerZone::Managers {
class StorageManager;
class WorkerZoneManager;
}  // namespace Modules::Game::WorkerZone::Managers

namespace Modules::Game::WorkerZone::Components {

// One storage placed in a zone's template; storages have no initial level, they always start locked. In a
// shown zone it draws how full it is, shows the zone's currency when it can be collected, and when tapped
// collects, or opens the unlock or upgrade popup.
class StorageComponent : public Engine::Component {
public:
    std::int32_t storageId = 0;
    std::int32_t storageType = 0;
    // Frames of the fill level: the first empty (or locked), the last full.
    Engine::ObjectRef<UI::Components::SpriteArrayRenderer> spriteArrayRenderer;
    Engine::ObjectRef<UI::Components::BuildingHUD> buildingHUD;
    Engine::ObjectRef<Engine::GameObject> collectableCanvas;  // shown while collectable
    Engine::ObjectRef<Engine::Image> collectableIcon;         // the zone currency's icon
    // The tap handler of the storage's object; its interaction collects or opens the popups.
    Engine::ObjectRef<UI::Components::InteractableComponent> interactable;

    void Awake() override;

    Engine::Vec2 position() const { return transform().position().xy(); }
    bool isUnlocked() const;
    bool isCollectable() const;
    // The saved record, looked up by id at every call: the console or a load may replace the document
    // while the zone is shown.
    DataObjects::StorageData* storageData() const;

    // The player's tap: a full storage is collected, an unlocked one opens the upgrade popup, a locked one
    // the unlock popup.
    void OnInteraction();
    // The fill frame and the collectable icon.
    void UpdateAll();
    // The frame for the current fill: 0 when locked, else the nearest whole frame (halves to even).
    int FillFrame() const;

    template <class V>
    void Visit(V& v) {
        v("storageId", storageId);
        v("storageType", storageType);
        v("spriteArrayRenderer", spriteArrayRenderer);
        v("buildingHUD", buildingHUD);
        v("collectableCanvas", collectableCanvas);
        v("collectableIcon", collectableIcon);
        v("interactable", interactable);
    }

private:
    void UpdateFillFrame();
    void UpdateHUD();
    void UpdateCollectableIcon();

    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    Engine::Ref<Framework::UI::Popups::PopupManager> popupManager_;
    Engine::Ref<Managers::StorageManager> storageManager_;
    Engine::Ref<Managers::WorkerZoneManager> workerZoneManager_;
};

}  // namespace Modules::Game::WorkerZone::Components

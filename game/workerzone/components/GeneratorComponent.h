#pragma once

#include "game/ui/components/BuildingHUD.h"

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ObjectRef.h"
#include "game/ui/components/InteractableComponent.h"
#include "game/ui/components/SpriteArrayRenderer.h"
#include "game/workerzone/dataobjects/GeneratorData.h"

namespace Modules::Framework::UI::Popups {
class PopupManager;
}
namespace Modules::Game::WorkerZone::Managers {
class GeneratorManager;
}

namespace Modules::Game::WorkerZone::Components {

// One generator placed in a zone's template. The managers read its authored id, type and initial level from
// the template without building it; in a shown zone it produces once a second up to its capacity, gives
// goods to the bees and opens the unlock or upgrade popup when tapped.
class GeneratorComponent : public Engine::Component {
public:
    std::int32_t generatorId = 0;
    std::int32_t generatorType = 0;
    std::int32_t initialLevel = 0;
    Engine::ObjectRef<Engine::GameObject> particles;  // shown while unlocked
    Engine::ObjectRef<UI::Components::BuildingHUD> buildingHUD;
    Engine::ObjectRef<Engine::GameObject> fireflies;  // shown while locked
    // The tap handler of the generator's object; its interaction opens the popups.
    Engine::ObjectRef<UI::Components::InteractableComponent> interactable;
    // The plant's look by level (frame 0 is the locked look); a generator without one keeps its picture.
    Engine::ObjectRef<UI::Components::SpriteArrayRenderer> spriteArrayRenderer{Engine::kOptionalRef};

    // Game-clock time of the next production tick.
    double timeNext = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    Engine::Vec2 position() const { return transform().position().xy(); }
    bool isUnlocked() const;
    // Unlocked and holding more than 0.01 (compared in single precision, so exactly 0.01 is not enough).
    bool isCollectable() const;
    // The goods waiting, 0 without a record.
    double amount() const;
    // The saved record, looked up by id at every call: the console or a load may replace the document
    // while the zone is shown.
    DataObjects::GeneratorData* generatorData() const;

    // A bee takes at most what is there; returns what it took (0 without a record).
    double SubtractAmount(double amountToSubtract);
    // The player's tap: the upgrade popup when unlocked, else the unlock popup.
    void OnInteraction();

    template <class V>
    void Visit(V& v) {
        v("generatorId", generatorId);
        v("generatorType", generatorType);
        v("initialLevel", initialLevel);
        v("particles", particles);
        v("buildingHUD", buildingHUD);
        v("fireflies", fireflies);
        v("interactable", interactable);
        v("spriteArrayRenderer", spriteArrayRenderer);
    }

private:
    void UpdateParticles();
    // Level, lock state and the goods it holds, on its display.
    void UpdateHUD();

    Engine::Ref<Framework::UI::Popups::PopupManager> popupManager_;
    Engine::Ref<Managers::GeneratorManager> generatorManager_;
};

}  // namespace Modules::Game::WorkerZone::Components

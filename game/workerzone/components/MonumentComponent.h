#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ObjectRef.h"
#include "game/workerzone/events/MonumentEvents.h"

namespace Modules::Game::UI::Components {
class InteractableComponent;
class SpriteArrayRenderer;
}  // namespace Modules::Game::UI::Components
namespace Modules::Game::WorkerZone::Managers {
class MonumentManager;
}

namespace Modules::Game::WorkerZone::Components {

// One monument site placed in a zone's template. Its look is its level (frame 0 is the empty site); a
// monument that has just been built is revealed once the zone camera has flown to it.
class MonumentComponent : public Engine::Component {
public:
    std::int32_t monumentId = 0;
    std::int32_t monumentType = 0;
    std::int32_t initialLevel = 0;
    Engine::ObjectRef<UI::Components::SpriteArrayRenderer> spriteArrayRenderer;
    // The tap handler on the monument's collider.
    Engine::ObjectRef<UI::Components::InteractableComponent> interactable;

    void Awake() override;
    void Start() override;

    Engine::Vec2 position() const { return transform().position().xy(); }

    // The player's tap; monuments are bought and upgraded from the monuments popup.
    void OnInteraction();

    template <class V>
    void Visit(V& v) {
        v("monumentId", monumentId);
        v("monumentType", monumentType);
        v("initialLevel", initialLevel);
        v("spriteArrayRenderer", spriteArrayRenderer);
        v("interactable", interactable);
    }

private:
    void OnUpgradeMonument(const Events::UpgradeMonumentEvent& e);
    // The saved level, 0 without a record.
    std::int32_t Level() const;
    void ShowLevel();
    void PlayBuiltAnimation();

    Engine::Ref<Managers::MonumentManager> monumentManager_;
};

}  // namespace Modules::Game::WorkerZone::Components

#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ObjectRef.h"
#include "engine/render/SpriteRenderer.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::UI::Components {
class InteractableComponent;
}
namespace Modules::Game::WorkerZone::Managers {
class ResourceManager;
}

namespace Modules::Game::WorkerZone::Components {

// One field resource lying in a shown zone; the zone sets its ids when it creates it. It fades in showing
// its currency's icon, and a tap collects it and takes it off the map.
class ResourceComponent : public Engine::Component {
public:
    std::int32_t zoneId = 0;
    std::int32_t resourceId = 0;
    Engine::ObjectRef<Engine::SpriteRenderer> spriteRenderer;
    // The tap handler on the pickup's collider.
    Engine::ObjectRef<UI::Components::InteractableComponent> interactable;

    // Seconds the pickup takes to fade in.
    static constexpr float kFadeInDuration = 2;

    void Awake() override;
    void Start() override;

    Engine::Vec2 position() const { return transform().position().xy(); }
    // Pickups lie on the map plane.
    void SetPosition(Engine::Vec2 p) { transform().SetPosition({p.x, p.y, 0}); }

    // The player's tap: collect, then go.
    void OnInteraction();

    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
        v("resourceId", resourceId);
        v("spriteRenderer", spriteRenderer);
        v("interactable", interactable);
    }

private:
    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    Engine::Ref<Managers::ResourceManager> resourceManager_;
};

}  // namespace Modules::Game::WorkerZone::Components

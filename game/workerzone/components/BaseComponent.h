#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ObjectRef.h"
#include "game/ui/components/InteractableComponent.h"
#include "game/ui/components/SpriteArrayRenderer.h"
#include "game/workerzone/dataobjects/BaseData.h"

namespace Modules::Framework::UI::Popups {
class PopupManager;
}

namespace Modules::Game::WorkerZone::Managers {
class BaseManager;
}

namespace Modules::Game::WorkerZone::Components {

// One base placed in a zone's template: workers appear around the first one and deliver there. In a shown
// zone it pictures its level and opens "upgrade_base" when tapped.
class BaseComponent : public Engine::Component {
public:
    std::int32_t baseId = 0;
    std::int32_t baseType = 0;
    std::int32_t initialLevel = 1;
    // One frame per level.
    Engine::ObjectRef<UI::Components::SpriteArrayRenderer> spriteArrayRenderer;
    // The tap that opens the popup; the interactable on the base's own object when not set.
    Engine::ObjectRef<UI::Components::InteractableComponent> interactable;

    void Awake() override;
    void Start() override;

    // The player's tap.
    void OnInteraction();

    Engine::Vec2 position() const { return transform().position().xy(); }
    // The base's saved record, or nothing.
    DataObjects::BaseData* baseData() const;

    template <class V>
    void Visit(V& v) {
        v("baseId", baseId);
        v("baseType", baseType);
        v("initialLevel", initialLevel);
        v("spriteArrayRenderer", spriteArrayRenderer);
        v("interactable", interactable);
    }

private:
    void UpdateSprite();

    Engine::Ref<Managers::BaseManager> baseManager_;
    Engine::Ref<Framework::UI::Popups::PopupManager> popupManager_;
};

}  // namespace Modules::Game::WorkerZone::Components

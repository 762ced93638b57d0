#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::BaseZone::Managers {
class BaseBuildingManager;
}

namespace Modules::Game::BaseZone::UI {

// "buildings": every building of one base zone as a building item, in the order of the zone's records.
class BuildingsPopup : public Framework::UI::Popups::PopupBehaviour {
public:
    Engine::AssetRef<Engine::Template> buildingItemPrefab;
    Engine::ObjectRef<Engine::RectTransform> rectTransformContent;

    void Awake() override;
    // Arguments of another kind, or no container, leave the list empty.
    void Init(const Framework::UI::Popups::PopupArgs* args) override;

    // The zone of the arguments; -1 before.
    std::int32_t zoneId() const { return zoneId_; }

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("buildingItemPrefab", buildingItemPrefab);
        v("rectTransformContent", rectTransformContent);
    }

private:
    Engine::Ref<Managers::BaseBuildingManager> buildings_;
    std::int32_t zoneId_ = -1;
};

}  // namespace Modules::Game::BaseZone::UI

#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "game/basezone/ui/BuildingItem.h"

namespace Modules::Game::BaseZone::Managers {
class BaseBuildingManager;
class BoosterTechnology;
}  // namespace Modules::Game::BaseZone::Managers

namespace Modules::Game::BaseZone::UI {

// "boostertech": the laboratory's item and, once it is built, what the booster technology gives a worker
// zone now and what the next level adds. The values are read when the popup opens and again when the
// laboratory changes.
class BoosterTechPopup : public Framework::UI::Popups::PopupBehaviour {
public:
    Engine::ObjectRef<BuildingItem> buildingItem;
    Engine::ObjectRef<Engine::RectTransform> panelBoosterTech;
    Engine::ObjectRef<Engine::Text> textCharges;
    Engine::ObjectRef<Engine::Text> textChargesNext;
    Engine::ObjectRef<Engine::Text> textRewards;
    Engine::ObjectRef<Engine::Text> textRewardsNext;
    Engine::ObjectRef<Engine::RectTransform> panelUnavailable;
    std::int32_t zoneIdHardcoded = 2;  // the worker zone whose booster is shown

    void Awake() override;
    void Init(const Framework::UI::Popups::PopupArgs* args) override;
    void UpdateAll();

    std::int32_t baseBuildingId() const { return baseBuildingId_; }

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("buildingItem", buildingItem);
        v("panelBoosterTech", panelBoosterTech);
        v("textCharges", textCharges);
        v("textChargesNext", textChargesNext);
        v("textRewards", textRewards);
        v("textRewardsNext", textRewardsNext);
        v("panelUnavailable", panelUnavailable);
        v("zoneIdHardcoded", zoneIdHardcoded);
    }

private:
    Engine::Ref<Managers::BaseBuildingManager> buildings_;
    Managers::BoosterTechnology* boosters_ = nullptr;
    std::int32_t baseBuildingId_ = -1;
};

}  // namespace Modules::Game::BaseZone::UI

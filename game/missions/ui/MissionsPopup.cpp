/*
 * Fills the missions list when the popup opens. Awake fetches the manager and Init then makes one
 * row per current mission under the content rectangle, handing each row only its mission id. Awake
 * has to run first, since Init gives up while the manager is unset.
 */
#include "game/missions/ui/MissionsPopup.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/missions/managers/MissionManager.h"
#include "game/missions/ui/MissionItem.h"

namespace Modules::Game::Missions::UI {

void MissionsPopup::Awake() {
    missions_ = Framework::Services::ServiceContainer::Get<Managers::MissionManager>();
}

void MissionsPopup::Init(const Framework::UI::Popups::PopupArgs*) {
    const auto* missions = missions_.Get();
    auto* content = rectTransformContent.Get();
    const Engine::Template* row = missionItemPrefab.Get();
    if (missions == nullptr || content == nullptr || row == nullptr)
        return;
    for (const auto* data : missions->CurrentMissions()) {
        Engine::GameObject* object = Engine::Instantiate(world(), *row, &content->gameObject());
        // A row whose template has no MissionItem still appears in the list but gets no id.
        if (auto* item = object != nullptr ? object->GetComponent<MissionItem>() : nullptr)
            item->missionId = data->missionId;
    }
}

APIARY_REGISTER_COMPONENT(MissionsPopup);

}  // namespace Modules::Game::Missions::UI

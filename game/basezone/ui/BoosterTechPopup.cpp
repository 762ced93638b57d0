#include "game/basezone/ui/BoosterTechPopup.h"

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/basezone/dataobjects/BoosterTechPopupArgs.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/basezone/managers/BoosterTechnology.h"
#include "game/basezone/ui/Shown.h"
#include "game/ui/widgets/Show.h"

namespace Modules::Game::BaseZone::UI {

using Framework::Services::ServiceContainer;

namespace {

// A plain decimal number: "3", "1.5".
std::string Plain(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

void BoosterTechPopup::Awake() {
    buildings_ = ServiceContainer::Get<Managers::BaseBuildingManager>();
    // The laboratory can be built and collected from the item inside the popup: the panels follow it rather
    // than go on telling the player to build what now stands. Ends with the popup.
    if (auto* buildings = buildings_.Get())
        buildings->onChangeBaseBuilding.Add(
            [this](const Events::ChangeBaseBuildingEvent& e) {
                if (baseBuildingId_ >= 0 && e.baseBuildingId == baseBuildingId_)
                    UpdateAll();
            },
            this);
}

void BoosterTechPopup::Init(const Framework::UI::Popups::PopupArgs* args) {
    PopupBehaviour::Init(args);
    const auto* show = dynamic_cast<const DataObjects::BoosterTechPopupArgs*>(args);
    if (show == nullptr)
        return;
    baseBuildingId_ = show->baseBuildingId;
    // Looked up when the popup opens: the service that answers lives in the worker zones' collection and is
    // found by what it answers, not by its type.
    boosters_ = world().FindObjectOfType<Managers::BoosterTechnology>();
    if (auto* item = buildingItem.Get())
        item->SetBaseBuildingId(baseBuildingId_);
    Engine::Log::Info("booster technology building: {0}", baseBuildingId_);
    UpdateAll();
}

void BoosterTechPopup::UpdateAll() {
    const auto* data = buildings_ ? buildings_->FindBaseBuildingData(baseBuildingId_) : nullptr;
    if (data == nullptr)
        return;
    SetShown(panelBoosterTech.Get(), data->level > 0);
    SetShown(panelUnavailable.Get(), data->level == 0);
    if (boosters_ == nullptr)
        return;
    const std::int32_t a = boosters_->GetMaxCharges(zoneIdHardcoded, 0);
    const std::int32_t b = boosters_->GetMaxCharges(zoneIdHardcoded, 1);
    Game::UI::Widgets::ShowText(textCharges, std::to_string(a));
    Game::UI::Widgets::ShowText(textChargesNext, "(+" + std::to_string(b - a) + ")");
    const double x = boosters_->GetBooster(zoneIdHardcoded, 0);
    const double y = boosters_->GetBooster(zoneIdHardcoded, 1);
    Game::UI::Widgets::ShowText(textRewards, Plain(x));
    Game::UI::Widgets::ShowText(textRewardsNext, "(+" + Plain(y - x) + ")");
}

APIARY_REGISTER_COMPONENT(BoosterTechPopup);

}  // namespace Modules::Game::BaseZone::UI

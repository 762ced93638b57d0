#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/widgets/StateButton.h"
#include "game/basezone/dataobjects/BaseBuildingData.h"
#include "game/basezone/dataobjects/BaseBuildingDefinition.h"
#include "game/ui/widgets/CurrencyButton.h"
#include "game/ui/widgets/ProgressBars.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Framework::UI::Popups {
class PopupManager;
}
namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::BaseZone::Managers {
class BaseBuildingManager;
}

namespace Modules::Game::BaseZone::UI {

// One base building in a list: its title, level steps and thumbnail, and what can be done with it now:
// build it, upgrade it, follow its construction, or collect the finished one. Every building popup embeds
// one, so building and upgrading look the same everywhere.
class BuildingItem : public Engine::Component {
public:
    // How often a running countdown is redrawn, in seconds of game time.
    static constexpr double kRefreshSeconds = 1.0;

    std::int32_t baseBuildingId = 0;
    std::string locaTitle;  // the title of a built building, with {name} and {level}
    Engine::ObjectRef<Engine::Text> textTitle;
    Engine::ObjectRef<Game::UI::Widgets::ProgressBarWithSteps> progressBarLevel;
    Engine::ObjectRef<Engine::Image> imageThumbnail;
    Engine::ObjectRef<Game::UI::Widgets::ProgressBarWithEndCaps> progressBar;
    Engine::ObjectRef<Engine::RectTransform> progressBarPanel;
    Engine::ObjectRef<Engine::Text> textTimer;
    Engine::ObjectRef<Game::UI::Widgets::CurrencyButton> unlockButton;
    Engine::ObjectRef<Game::UI::Widgets::CurrencyButton> upgradeButton;
    Engine::ObjectRef<Framework::UI::Widgets::StateButton> completeButton;

    void Awake() override;
    void Start() override;
    void Update() override;

    // For whoever embeds the item: shows another building (at once when the item has already started).
    void SetBaseBuildingId(std::int32_t id);

    // Button operations.
    void UnlockBuilding();
    void UpgradeBuilding();
    void CompleteBuilding();

    void UpdateAll();
    void UpdateInfo();
    void UpdateProgressBar();
    void UpdateButtons();
    void UpdateVisibility();

    // True once the building's record and definition were found.
    bool bound() const { return bound_; }

    template <class V>
    void Visit(V& v) {
        v("baseBuildingId", baseBuildingId);
        v("locaTitle", locaTitle);
        v("textTitle", textTitle);
        v("progressBarLevel", progressBarLevel);
        v("imageThumbnail", imageThumbnail);
        v("progressBar", progressBar);
        v("progressBarPanel", progressBarPanel);
        v("textTimer", textTimer);
        v("unlockButton", unlockButton);
        v("upgradeButton", upgradeButton);
        v("completeButton", completeButton);
    }

private:
    void Bind();
    // Read afresh each time: a loaded or replaced save frees the old record.
    DataObjects::BaseBuildingData* Data() const;
    const DataObjects::BaseBuildingDefinition* Definition() const;
    // Starts a construction and goes straight on to the construction popup.
    void StartConstruction();
    void SwitchToConstructionPopup();

    Engine::Ref<Managers::BaseBuildingManager> buildings_;
    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
    Engine::Ref<Framework::UI::Popups::PopupManager> popups_;
    bool started_ = false;
    bool bound_ = false;
    bool subscribed_ = false;
    double nextRefresh_ = 0;
};

}  // namespace Modules::Game::BaseZone::UI

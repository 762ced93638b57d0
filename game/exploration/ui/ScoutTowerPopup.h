#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/advertisement/RewardedVideoButton.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "framework/ui/widgets/StateButton.h"
#include "framework/ui/widgets/TabView.h"
#include "framework/ui/widgets/TabViewContent.h"
#include "game/basezone/ui/BuildingTabsPopup.h"
#include "game/exploration/dataobjects/ExplorationBeeData.h"
#include "game/exploration/events/ExplorationBeeEvents.h"
#include "game/ui/widgets/CurrencyButton.h"
#include "game/ui/widgets/ProgressBars.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Framework::UI::Screens {
class ScreenManager;
}
namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::Resources::Managers {
class ResourceManager;
}
namespace Modules::Game::BaseZone::Managers {
class BaseBuildingManager;
}
namespace Modules::Game::Exploration::Managers {
class ExplorationManager;
}

namespace Modules::Game::Exploration::UI {

// Where the bee is sent from: its price.
class ExplorationSendPanel : public Engine::Component {
public:
    Engine::ObjectRef<Game::UI::Widgets::CurrencyButton> sendButton;
    Engine::ObjectRef<Engine::Text> textAmount{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textCapacity{Engine::kOptionalRef};

    template <class V>
    void Visit(V& v) {
        v("sendButton", sendButton);
        v("textAmount", textAmount);
        v("textCapacity", textCapacity);
    }
};

// A bee on its trip: the countdown, what can shorten it, and what it brings back.
class ExplorationInProgressPanel : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> imageThumbnail{Engine::kOptionalRef};
    Engine::ObjectRef<Game::UI::Widgets::ProgressBarWithEndCaps> progressBar;
    Engine::ObjectRef<Engine::Text> textTimer;
    Engine::ObjectRef<Framework::Advertisement::RewardedVideoButton> rewardedVideoButton;
    Engine::ObjectRef<Game::UI::Widgets::ChargeButton> accelerateButton;
    Engine::ObjectRef<Game::UI::Widgets::CurrencyButton> finishButton;
    Engine::ObjectRef<Framework::UI::Widgets::StateButton> collectButton;
    Engine::ObjectRef<Engine::RectTransform> panelRewards;

    template <class V>
    void Visit(V& v) {
        v("imageThumbnail", imageThumbnail);
        v("progressBar", progressBar);
        v("textTimer", textTimer);
        v("rewardedVideoButton", rewardedVideoButton);
        v("accelerateButton", accelerateButton);
        v("finishButton", finishButton);
        v("collectButton", collectButton);
        v("panelRewards", panelRewards);
    }
};

// One resource the bee brings back.
class ExplorationRewardItem : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> imageIcon;
    Engine::ObjectRef<Engine::Text> textAmount;
    std::int32_t resourceId = 0;

    void SetIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    void SetAmount(std::int32_t amount);

    template <class V>
    void Visit(V& v) {
        v("imageIcon", imageIcon);
        v("textAmount", textAmount);
        v("resourceId", resourceId);
    }
};

// The scout tower's exploration tab: send the bee, follow its trip, shorten or end it, collect it. The
// collected resources fly from their reward items to the base zone screen's header and are credited there.
class ExplorationTabViewContent : public Framework::UI::Widgets::TabViewContent {
public:
    static constexpr double kRefreshSeconds = 1.0;
    static constexpr float kRewardRadius = 100;
    static constexpr float kRewardDelay = 0.1f;

    Engine::ObjectRef<Engine::RectTransform> unavailablePanel;
    Engine::ObjectRef<ExplorationSendPanel> sendPanel;
    Engine::ObjectRef<ExplorationInProgressPanel> inProgressPanel;
    Engine::AssetRef<Engine::Template> explorationRewardItemPrefab;
    std::int32_t baseBuildingId = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Button operations.
    void SendExplorationBee();
    void AccelerateExplorationBee();
    void FinishExplorationBee();
    void CollectExplorationBee();
    void OnVideoRewarded();

    void UpdateAll();
    void UpdateInProgressPanel();
    void UpdateProgressBar();
    void UpdateButtons();
    void UpdateVisibility();

    // The bee that is out or waiting, 0 without one.
    std::int32_t explorationBeeId() const;
    std::int32_t explorationBeeType() const { return explorationBeeType_; }
    std::vector<ExplorationRewardItem*> RewardItems() const;

    template <class V>
    void Visit(V& v) {
        TabViewContent::Visit(v);
        v("unavailablePanel", unavailablePanel);
        v("sendPanel", sendPanel);
        v("inProgressPanel", inProgressPanel);
        v("explorationRewardItemPrefab", explorationRewardItemPrefab);
        v("baseBuildingId", baseBuildingId);
    }

private:
    std::int32_t TowerLevel() const;
    void OnCollect(const Events::ExplorationBeeCollectEvent& e);
    // Flies the rewards to the header; false when no shown base zone screen can take them.
    bool SpawnRewardParticles(const std::vector<DataObjects::ExplorationBeeResourceData>& resources);
    void RemoveRewardItems();

    Engine::Ref<BaseZone::Managers::BaseBuildingManager> buildings_;
    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Managers::ExplorationManager> explorations_;
    Engine::Ref<Resources::Managers::ResourceManager> resources_;
    Engine::Ref<Framework::UI::Screens::ScreenManager> screens_;
    std::int32_t explorationBeeType_ = 0;
    std::int32_t currencyId_ = 0;
    std::int32_t currencyIdFinish_ = 0;
    bool shouldUpdate_ = false;
    double nextRefresh_ = 0;
};

// One resource in the storage tab with the player's amount.
class StorageItem : public Engine::Component {
public:
    std::int32_t resourceId = 0;
    Engine::ObjectRef<Engine::Image> imageIcon;
    Engine::ObjectRef<Engine::Text> textName;
    Engine::ObjectRef<Engine::Text> textAmount;

    void SetIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    void SetName(const std::string& name);
    void SetAmount(std::int32_t amount);

    template <class V>
    void Visit(V& v) {
        v("resourceId", resourceId);
        v("imageIcon", imageIcon);
        v("textName", textName);
        v("textAmount", textAmount);
    }
};

// The scout tower's storage tab: every resource and how much of it the player has.
class StorageTabViewContent : public Framework::UI::Widgets::TabViewContent {
public:
    Engine::ObjectRef<Engine::RectTransform> rectTransformContent;
    Engine::AssetRef<Engine::Template> storageItemPrefab;

    void Awake() override;
    // Called by the popup when it opens; the tab may not have woken yet.
    void Fill();
    const std::vector<Engine::Ref<StorageItem>>& storageItems() const { return storageItems_; }

    template <class V>
    void Visit(V& v) {
        TabViewContent::Visit(v);
        v("rectTransformContent", rectTransformContent);
        v("storageItemPrefab", storageItemPrefab);
    }

private:
    void Subscribe();

    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
    Engine::Ref<Resources::Managers::ResourceManager> resources_;
    std::vector<Engine::Ref<StorageItem>> storageItems_;
    bool subscribed_ = false;
};

// "scouttower": the tower's building item and, once it is built, the exploration and storage tabs.
class ScoutTowerPopup : public BaseZone::UI::BuildingTabsPopup {
public:
    Engine::ObjectRef<ExplorationTabViewContent> explorationTabViewContent;
    Engine::ObjectRef<StorageTabViewContent> storageTabViewContent;

    void Init(const Framework::UI::Popups::PopupArgs* args) override;

    template <class V>
    void Visit(V& v) {
        BuildingTabsPopup::Visit(v);
        v("explorationTabViewContent", explorationTabViewContent);
        v("storageTabViewContent", storageTabViewContent);
    }
};

}  // namespace Modules::Game::Exploration::UI

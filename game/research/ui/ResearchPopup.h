#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "framework/ui/widgets/TabView.h"
#include "framework/ui/widgets/TabViewContent.h"
#include "framework/ui/widgets/TabViewItem.h"
#include "game/basezone/ui/BuildingTabsPopup.h"
#include "game/research/dataobjects/ResearchDefinition.h"
#include "game/ui/widgets/CurrencyButton.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::BaseZone::Managers {
class BaseBuildingManager;
}
namespace Modules::Game::Research::Managers {
class ResearchManager;
}

namespace Modules::Game::Research::UI {

// The tab of one research category: its icon and title.
class ResearchTabViewItem : public Framework::UI::Widgets::TabViewItem {
public:
    Engine::ObjectRef<Engine::Image> imageIcon;
    Engine::ObjectRef<Engine::Text> textTitle;

    const Engine::AssetRef<Engine::Sprite>& icon() const { return icon_; }
    void SetIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    const std::string& title() const { return title_; }
    void SetTitle(const std::string& title);

    template <class V>
    void Visit(V& v) {
        TabViewItem::Visit(v);
        v("imageIcon", imageIcon);
        v("textTitle", textTitle);
    }

private:
    Engine::AssetRef<Engine::Sprite> icon_;
    std::string title_;
};

// The page of one research category: the researches in a column.
class ResearchTabViewContent : public Framework::UI::Widgets::TabViewContent {
public:
    Engine::ObjectRef<Engine::RectTransform> rectTransformContent;

    // Places the entry into the column, keeping its own layout.
    void Add(Engine::Component& researchItem);

    template <class V>
    void Visit(V& v) {
        TabViewContent::Visit(v);
        v("rectTransformContent", rectTransformContent);
    }
};

// One research: its thumbnail and name, while it is not bought the building level it needs and the button
// that buys it, once bought a mark.
class ResearchItem : public Engine::Component {
public:
    std::int32_t researchId = 0;
    Engine::ObjectRef<Engine::Image> imageThumbnail;
    Engine::ObjectRef<Engine::Text> textName;
    Engine::ObjectRef<Engine::Text> textNote;
    Engine::ObjectRef<Engine::Image> imageUnlocked;
    Engine::ObjectRef<Engine::Image> imageLocked{Engine::kOptionalRef};
    Engine::ObjectRef<Game::UI::Widgets::CurrencyButton> unlockButton;

    void Awake() override;
    void Start() override;

    void UnlockResearch();

    void UpdateAll();
    void UpdateInfo();
    void UpdateButtons();
    void UpdateVisibility();

    template <class V>
    void Visit(V& v) {
        v("researchId", researchId);
        v("imageThumbnail", imageThumbnail);
        v("textName", textName);
        v("textNote", textNote);
        v("imageUnlocked", imageUnlocked);
        v("imageLocked", imageLocked);
        v("unlockButton", unlockButton);
    }

private:
    bool Bought() const;

    Engine::Ref<BaseZone::Managers::BaseBuildingManager> buildings_;
    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
    Engine::Ref<Managers::ResearchManager> researches_;
    // Looked up again each time it is needed: definitions are read-only, but a reload may replace them.
    bool defined_ = false;
};

// "research": the research building's item and, once it is built, one tab per research category.
class ResearchPopup : public BaseZone::UI::BuildingTabsPopup {
public:
    Engine::AssetRef<Engine::Template> researchItemPrefab;
    Engine::AssetRef<Engine::Template> researchTabViewItemPrefab;
    Engine::AssetRef<Engine::Template> researchTabViewContentPrefab;

    void Awake() override;
    void Init(const Framework::UI::Popups::PopupArgs* args) override;

    template <class V>
    void Visit(V& v) {
        BuildingTabsPopup::Visit(v);
        v("researchItemPrefab", researchItemPrefab);
        v("researchTabViewItemPrefab", researchTabViewItemPrefab);
        v("researchTabViewContentPrefab", researchTabViewContentPrefab);
    }

private:
    void BuildTabs();

    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
    Engine::Ref<Managers::ResearchManager> researches_;
};

}  // namespace Modules::Game::Research::UI

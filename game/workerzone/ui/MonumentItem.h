#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/CurrencyButton.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::Research::Managers {
class ResearchManager;
}
namespace Modules::Game::WorkerZone::Managers {
class MonumentManager;
}

namespace Modules::Game::WorkerZone::UI {

// A monument whose queen level is not reached yet: its picture and what it waits for. A control that is not
// wired is left out.
class MonumentPanelLocked : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> imageThumbnail{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textLevel{Engine::kOptionalRef};

    void SetThumbnail(const Engine::AssetRef<Engine::Sprite>& thumbnail);
    void SetLevel(const std::string& requirement);

    template <class V>
    void Visit(V& v) {
        v("imageThumbnail", imageThumbnail);
        v("textLevel", textLevel);
    }
};

// A monument the player may build: its picture, name, the mood its level brings and the level. A control
// that is not wired is left out.
class MonumentPanelUnlocked : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> imageThumbnail{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textName{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textBonus{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textLevel{Engine::kOptionalRef};

    void SetThumbnail(const Engine::AssetRef<Engine::Sprite>& thumbnail);
    void SetName(const std::string& name);
    void SetBonus(const std::string& bonus);
    void SetLevel(std::int32_t level);

    template <class V>
    void Visit(V& v) {
        v("imageThumbnail", imageThumbnail);
        v("textName", textName);
        v("textBonus", textBonus);
        v("textLevel", textLevel);
    }
};

// One researched monument in the monuments popup: locked until the zone's queen reaches its level, then
// built and upgraded through its button, which is hidden at the top level. It follows every upgrade of its
// monument while it is shown.
class MonumentItem : public Engine::Component {
public:
    std::int32_t monumentId = 0;  // set by the popup
    Engine::ObjectRef<MonumentPanelLocked> panelLocked{Engine::kOptionalRef};
    Engine::ObjectRef<MonumentPanelUnlocked> panelUnlocked{Engine::kOptionalRef};
    Engine::ObjectRef<Game::UI::Widgets::CurrencyButton> upgradeButton;
    std::string locaQueenLevel;  // the locked panel's requirement, with the queen level as {queenLevel}

    void Awake() override;
    void Start() override;
    // Builds or upgrades the monument when its queen level is reached and the price can be paid.
    void UpgradeMonument();
    void Refresh();

    template <class V>
    void Visit(V& v) {
        v("monumentId", monumentId);
        v("panelLocked", panelLocked);
        v("panelUnlocked", panelUnlocked);
        v("upgradeButton", upgradeButton);
        v("locaQueenLevel", locaQueenLevel);
    }

private:
    std::string Loca(const std::string& key) const;

    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Managers::MonumentManager> monuments_;
    Engine::Ref<Research::Managers::ResearchManager> research_;
    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
};

}  // namespace Modules::Game::WorkerZone::UI

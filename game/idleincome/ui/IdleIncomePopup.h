#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/advertisement/RewardedVideoButton.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "framework/ui/widgets/StateButton.h"
#include "framework/ui/widgets/SubmitButton.h"
#include "game/idleincome/events/ZoneIdleIncomeCollectEvent.h"
#include "game/particles/CurrencyParticleSystem.h"

namespace Modules::Framework::GameModes {
class GameModeManager;
}
namespace Modules::Framework::UI::Screens {
class ScreenManager;
}
namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::IdleIncome::Managers {
class IdleIncomeManager;
}
namespace Modules::Game::WorkerZone::Managers {
class WorkerZoneManager;
}

namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome {

class IdleIncomeItem;

// "idleincome": what every zone earned while the player was away, one row per zone with something to
// collect, the collect button and the video that doubles it once. Collecting sends each zone's income as a
// swarm of coins from its row, credited as they land: on the world map to the zones' markers (the popup
// then closes at once), elsewhere back to the rows' zone icons (the popup stays, showing it is collected).
class IdleIncomePopup : public Framework::UI::Popups::PopupBehaviour {
public:
    static constexpr const char* kPopupId = "idleincome";

    Engine::ObjectRef<Engine::RectTransform> rectTransformContent;
    Engine::ObjectRef<Engine::Text> textNote;
    Engine::ObjectRef<Engine::Text> textNoteCollected;
    Engine::ObjectRef<Framework::UI::Widgets::SubmitButton> collectButton;
    // Its reward is OnVideoRewarded: the bonus on the income of the time away.
    Engine::ObjectRef<Framework::Advertisement::RewardedVideoButton> rewardedVideoButton{
        Engine::kOptionalRef};
    Engine::ObjectRef<Particles::CurrencyParticleSystem> currencyParticleSystemLocal;
    Engine::AssetRef<Engine::Template> idleIncomeItemPrefab;

    void Awake() override;
    void Start() override;

    void CollectBonus();
    void OnVideoRewarded();
    void UpdateAll();
    void RegisterCurrencyTargets();
    void OnZoneIdleIncomeCollect(const Events::ZoneIdleIncomeCollectEvent& event);
    void OnIdleIncomeCollected() { UpdateAll(); }
    void OnIdleIncomeBonusApplied() { UpdateAll(); }

    IdleIncomeItem* FindIdleIncomeItemById(std::int32_t zoneId) const;
    // The rows, in the order they were made.
    std::vector<IdleIncomeItem*> idleIncomeItems() const;
    // The system the swarms go through: the world map's, or the popup's own; null when neither is there.
    Particles::CurrencyParticleSystem* currencyParticleSystem() const {
        return currencyParticleSystem_.Get();
    }

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("rectTransformContent", rectTransformContent);
        v("textNote", textNote);
        v("textNoteCollected", textNoteCollected);
        v("collectButton", collectButton);
        v("rewardedVideoButton", rewardedVideoButton);
        v("currencyParticleSystemLocal", currencyParticleSystemLocal);
        v("idleIncomeItemPrefab", idleIncomeItemPrefab);
    }

private:
    bool IsWorldMapActive() const;
    void ChooseParticleSystem();
    void CreateItems();
    // The popup's own coins fly on after it has closed, so they are kept on a layer of their own.
    void KeepLocalParticlesBeyondThePopup();

    Engine::Ref<Framework::GameModes::GameModeManager> gameModes_;
    Engine::Ref<Managers::IdleIncomeManager> idleIncome_;
    Engine::Ref<Framework::UI::Screens::ScreenManager> screens_;
    Engine::Ref<WorkerZone::Managers::WorkerZoneManager> workerZones_;
    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Particles::CurrencyParticleSystem> currencyParticleSystem_;
    std::vector<Engine::Ref<IdleIncomeItem>> idleIncomeItems_;
};

}  // namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome

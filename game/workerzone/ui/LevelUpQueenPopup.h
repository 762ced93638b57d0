#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "game/ui/widgets/CurrencyButton.h"
#include "game/workerzone/events/QueenEvents.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Framework::UI::Screens {
class ScreenManager;
}
namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::WorkerZone::Managers {
class QueenManager;
}

namespace Modules::Game::WorkerZone::UI {

// "levelup_queen": the queen's level, how far she is towards the next one, and the button that levels her up
// and shows the reward of that level. It is the one place that pays the reward: as a circle of coins flying
// to the zone's balance while the worker-zone screen is up, at once otherwise. It stays open, so piled-up
// experience can be turned into several levels in a row.
class LevelUpQueenPopup : public Framework::UI::Popups::PopupBehaviour {
public:
    static constexpr float kRewardRadius = 150;
    static constexpr int kRewardParticles = 10;
    static constexpr float kRewardDelay = 0.1f;

    Engine::ObjectRef<Game::UI::Widgets::CurrencyButton> collectButton;
    Engine::ObjectRef<Engine::Text> textLevel{Engine::kOptionalRef};       // "Level {level}"
    Engine::ObjectRef<Engine::Text> textExperience{Engine::kOptionalRef};  // "{experience}/{required}"

    void Awake() override;
    // Arguments of another kind leave the popup as its template shows it.
    void Init(const Framework::UI::Popups::PopupArgs* args) override;
    // Levels up when the experience is there; the popup stays.
    void LevelUpQueen();

    // Set once Init has accepted its arguments; -1 before.
    std::int32_t queenId() const { return queenId_; }

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("collectButton", collectButton);
        v("textLevel", textLevel);
        v("textExperience", textExperience);
    }

private:
    void Refresh();
    void OnQueenLevelUp(const Events::QueenLevelUpEvent& e);
    // Flies the reward to the balance; false when no shown worker-zone screen has a particle system for it.
    bool SendRewardParticles(const Currency::DataObjects::CurrencyAmount& reward);

    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Managers::QueenManager> queens_;
    Engine::Ref<Framework::UI::Screens::ScreenManager> screens_;
    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
    std::int32_t queenId_ = -1;
};

}  // namespace Modules::Game::WorkerZone::UI

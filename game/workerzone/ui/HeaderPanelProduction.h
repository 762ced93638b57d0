/*
 * Holds the header display of one zone's balance, income and mood. The zone id selects what is
 * shown, Visit exposes the four controls by name, and there is one update per control beside
 * UpdateAll, so one part can be refreshed without the rest.
 */
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/ProgressBars.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::WorkerZone::Managers {
class BaseManager;
class BoosterManager;
class GeneratorManager;
class StorageManager;
class WorkerManager;
class WorkerZoneManager;
}  // namespace Modules::Game::WorkerZone::Managers

namespace Modules::Game::WorkerZone::UI {

// The header's money side: the zone currency's icon and balance, the zone's income per second and its mood.
class HeaderPanelProduction : public Engine::Component {
public:
    // All four are optional refs, so code that uses one must allow for it being unset.
    Engine::ObjectRef<Engine::Image> imageIconCurrency{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textAmount{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textProduction{Engine::kOptionalRef};
    Engine::ObjectRef<Game::UI::Widgets::ProgressBarWithEndCaps> progressBarMood{Engine::kOptionalRef};

    void Awake() override;

    std::int32_t zoneId() const { return zoneId_; }
    void SetZoneId(std::int32_t zoneId);

    void UpdateAll();
    void UpdateCurrencyIcon();
    void UpdateAmount();
    void UpdateProduction();
    void UpdateMood();

    template <class V>
    void Visit(V& v) {
        // The visitor receives each control by reference together with its name, so it can fill
        // the field as well as read it.
        v("imageIconCurrency", imageIconCurrency);
        v("textAmount", textAmount);
        v("textProduction", textProduction);
        v("progressBarMood", progressBarMood);
    }

private:
    // The zone's currency; -1 without its definition.
    std::int32_t CurrencyId() const;

    // Starts at -1, so zoneId() returns -1 until a zone has been set.
    std::int32_t zoneId_ = -1;
    // The manager types are just forward-declared above; code that calls them needs their own
    // headers.
    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Managers::WorkerZoneManager> zones_;
    Engine::Ref<Managers::WorkerManager> workers_;
    Engine::Ref<Managers::BoosterManager> boosters_;
};

}  // namespace Modules::Game::WorkerZone::UI

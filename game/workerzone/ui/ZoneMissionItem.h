#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Game::WorkerZone::Missions::Managers {
class ZoneMissionManager;
}

namespace Modules::Game::WorkerZone::UI {

// The zone's running mission on the screen: it slides in from the left, follows the mission's progress and,
// once the mission is done, sends its reward to the balance and slides out to the right.
class ZoneMissionItem : public Engine::Component {
public:
    static constexpr float kSlideSeconds = 0.4f;

    Engine::ObjectRef<Engine::RectTransform> wrapper{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textLabel{Engine::kOptionalRef};
    // Set by whoever makes the item.
    std::int32_t zoneMissionId = 0;

    void Awake() override;
    void Start() override;
    // Development key K hides the item; a phone has no keyboard.
    void Update() override;

    void Show();
    // Slides out, then the item is destroyed.
    void Hide();
    void UpdateLabel();

    // The item's mission is complete: the reward flies from the wrapper to the balance (credited at once
    // when the screen or its particles are missing), then the item hides. Only once per item.
    void Complete(const Currency::DataObjects::CurrencyAmount& reward);

    // Still on its way in or resting; false once it hides. A hiding item pays nothing more.
    bool canPay() const { return !hiding_; }

    template <class V>
    void Visit(V& v) {
        v("wrapper", wrapper);
        v("textLabel", textLabel);
        v("zoneMissionId", zoneMissionId);
    }

private:
    Engine::Ref<Missions::Managers::ZoneMissionManager> missions_;
    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
    bool hiding_ = false;
};

}  // namespace Modules::Game::WorkerZone::UI

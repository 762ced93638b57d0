#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/services/ServiceBehaviour.h"

namespace Modules::Framework::Settings {
class SettingsManager;
}

namespace Modules::Game::Audio::Managers {

// The game's short sounds, in one place: a tap of a button that took it, a purchase (any currency spent),
// a collection (a storage, a field resource, a booster charge, a zone or global mission, the exploration
// bee's find, the income of the time away) and the queen's level-up. They play only while the sound
// setting is on. A frame plays its strongest sound alone (level-up, then purchase, then collection, then
// tap), so the buy button's tap does not muddy the purchase it makes.
class SoundEffectManager : public Framework::Services::ServiceBehaviour {
public:
    enum class Effect { None, Tap, Collect, Purchase, LevelUp };

    std::string tapSound;
    std::string purchaseSound;
    std::string collectSound;
    std::string levelUpSound;

    void Awake() override;
    void Update() override;

    // Asks for the effect in this frame; the strongest asked for plays at the frame's update.
    void Request(Effect effect);

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("tapSound", tapSound);
        v("purchaseSound", purchaseSound);
        v("collectSound", collectSound);
        v("levelUpSound", levelUpSound);
    }

private:
    std::string ClipOf(Effect effect) const;

    Engine::Ref<Framework::Settings::SettingsManager> settings_;
    Effect pending_ = Effect::None;
};

}  // namespace Modules::Game::Audio::Managers

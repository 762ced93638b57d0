/*
 * Turns game events into at most one short sound per update. Awake subscribes to button taps and
 * to the events of several services, and each listener does no more than call Request, which keeps
 * the strongest effect in pending_. Update then takes pending_, clears it, checks the sound
 * setting and plays the clip that ClipOf picks. The services are looked up only in Awake, so one
 * that is registered later is not listened to.
 */
#include "game/audio/managers/SoundEffectManager.h"

#include "engine/audio/Audio.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/audio/AudioManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/SettingsManager.h"
#include "framework/ui/widgets/ButtonTapFeedback.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/exploration/managers/ExplorationManager.h"
#include "game/idleincome/managers/IdleIncomeManager.h"
#include "game/missions/managers/MissionManager.h"
#include "game/workerzone/managers/BoosterManager.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/missions/managers/ZoneMissionManager.h"

namespace Modules::Game::Audio::Managers {

using Framework::Services::ServiceContainer;

namespace {

// Subscribes `request` to `list` of the service T, when the game has one.
template <class T, class List, class Handler>
void Listen(List T::*list, SoundEffectManager& owner, Handler request) {
    // An absent service is passed over, so the other subscriptions still work without it. The
    // manager is handed to Add as the owner because the request captures its this pointer.
    if (T* service = ServiceContainer::Get<T>())
        (service->*list).Add(request, &owner);
}

}  // namespace

void SoundEffectManager::Awake() {
    settings_ = ServiceContainer::Get<Framework::Settings::SettingsManager>();
    Framework::UI::Widgets::ButtonTapFeedback::Of(world()).onTap.Add([this] { Request(Effect::Tap); }, this);

    const auto purchase = [this](const auto&) { Request(Effect::Purchase); };
    const auto collect = [this](const auto&) { Request(Effect::Collect); };
    const auto levelUp = [this](const auto&) { Request(Effect::LevelUp); };
    Listen(&Currency::Managers::CurrencyManager::onDebit, *this, purchase);
    Listen(&WorkerZone::Managers::StorageManager::onStorageCollect, *this, collect);
    Listen(&WorkerZone::Managers::ResourceManager::onCollectResource, *this, collect);
    Listen(&WorkerZone::Managers::BoosterManager::onBoosterUsage, *this, collect);
    Listen(&WorkerZone::Missions::Managers::ZoneMissionManager::onZoneMissionComplete, *this, collect);
    Listen(&Missions::Managers::MissionManager::onMissionCollect, *this, collect);
    Listen(&Exploration::Managers::ExplorationManager::onExplorationBeeCollect, *this, collect);
    // This event is raised without an argument, so the shared collect handler, which takes exactly
    // one, does not fit here.
    Listen(&IdleIncome::Managers::IdleIncomeManager::onIdleIncomeCollected, *this,
           [this] { Request(Effect::Collect); });
    Listen(&WorkerZone::Managers::QueenManager::onQueenLevelUp, *this, levelUp);
}

void SoundEffectManager::Request(Effect effect) {
    // The order of the Effect enumerators is the priority. A Tap followed by a Purchase leaves
    // Purchase pending, and a Collect after that changes nothing. A new enumerator must therefore
    // be placed by its strength.
    if (effect > pending_)
        pending_ = effect;
}

void SoundEffectManager::Update() {
    const Effect effect = pending_;
    // Cleared before the checks below, so an effect asked for while sound is off is dropped and
    // does not play when the setting is switched on.
    pending_ = Effect::None;
    if (effect == Effect::None)
        return;
    const Framework::Settings::SettingsManager* settings = settings_.Get();
    if (settings == nullptr || !settings->IsSettingEnabled(Framework::Audio::AudioManager::kSoundKey))
        return;
    // An effect whose clip name was left empty stays silent.
    if (const std::string clip = ClipOf(effect); !clip.empty())
        Engine::Audio::Of(world()).PlayEffect(clip);
}

std::string SoundEffectManager::ClipOf(Effect effect) const {
    switch (effect) {
        case Effect::Tap:
            return tapSound;
        case Effect::Collect:
            return collectSound;
        case Effect::Purchase:
            return purchaseSound;
        case Effect::LevelUp:
            return levelUpSound;
        case Effect::None:
            break;
    }
    return {};
}

APIARY_REGISTER_COMPONENT(SoundEffectManager);

}  // namespace Modules::Game::Audio::Managers

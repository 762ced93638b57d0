/*
 * Brings the social SDK up and reports activations, with every trigger going through
 * TryInitialize. A ready SDK is activated at once; otherwise one initialization is requested and
 * its callback does the activating. Nothing happens while tracking is not allowed.
 */
#include "framework/analytics/FacebookManager.h"

#include "engine/analytics/LocalSocialService.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/prefs/PreferenceStore.h"

namespace Modules::Framework::Analytics {

void FacebookManager::Awake() {
    if (sdk_ == nullptr)
        sdk_ = std::make_unique<Engine::LocalSocialService>(Engine::PreferenceStore::Current().Folder());
    AnalyticsManager::Awake();
}

void FacebookManager::Start() {
    TryInitialize();
}

void FacebookManager::OnApplicationPause(bool paused) {
    if (!paused)
        TryInitialize();
}

void FacebookManager::TryInitialize() {
    if (!IsTrackingAllowed())
        return;
    if (sdk_->IsInitialized()) {
        sdk_->ActivateApp();
        return;
    }
    Engine::Log::Info("INIT FACEBOOK");
    if (initializationRequested_)
        return;
    // Set before the call, because a callback that runs at once clears it; set afterwards, the
    // flag would stay true.
    initializationRequested_ = true;
    // The callback may outlive this component, so it goes through a Ref that it checks, not
    // through a bare this.
    Engine::Ref<FacebookManager> self(this);
    sdk_->Initialize([self] {
        FacebookManager* manager = self.Get();
        if (manager == nullptr)
            return;
        // Opted out while the SDK was getting ready: it hears nothing, not even the activation.
        if (manager->IsReceiving())
            manager->sdk_->ActivateApp();
        Engine::Log::Info("INIT COMPLETE");
        manager->initializationRequested_ = false;
    });
}

APIARY_REGISTER_COMPONENT(FacebookManager);

}  // namespace Modules::Framework::Analytics

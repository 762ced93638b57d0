/*
 * Creates the analytics SDK if none was given and initializes it as soon as tracking is allowed,
 * at most once.
 */
#include "framework/analytics/GameAnalyticsManager.h"

#include "engine/analytics/LocalAnalyticsService.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/prefs/PreferenceStore.h"

namespace Modules::Framework::Analytics {

void GameAnalyticsManager::Awake() {
    if (sdk_ == nullptr)
        sdk_ = std::make_unique<Engine::LocalAnalyticsService>(Engine::PreferenceStore::Current().Folder());
    AnalyticsManager::Awake();
    TryInitialize();
}

void GameAnalyticsManager::TryInitialize() {
    // A call refused for lack of permission leaves the flag false, so a later call can still do
    // the setup.
    if (isInitialized_ || !IsTrackingAllowed())
        return;
    sdk_->Initialize();
    isInitialized_ = true;
    Engine::Log::Info("INIT GAMEANALYTICS");
}

APIARY_REGISTER_COMPONENT(GameAnalyticsManager);

}  // namespace Modules::Framework::Analytics

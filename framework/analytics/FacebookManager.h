#pragma once

#include <memory>

#include "engine/analytics/SocialService.h"
#include "framework/analytics/AnalyticsManager.h"

namespace Modules::Framework::Analytics {

// The social network's app events. Set up when it starts, on every return from the background and when
// the legal terms are first accepted; each of those reports the app's activation once the SDK is ready.
class FacebookManager : public AnalyticsManager {
public:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void TryInitialize() override;

    // The SDK: the local one beside the save unless a test gave another.
    Engine::SocialService& sdk() { return *sdk_; }
    void SetSdk(std::unique_ptr<Engine::SocialService> sdk) { sdk_ = std::move(sdk); }

    template <class V>
    void Visit(V& v) {
        AnalyticsManager::Visit(v);
    }

protected:
    bool GetInitializationState() const override { return sdk_ != nullptr && sdk_->IsInitialized(); }

private:
    std::unique_ptr<Engine::SocialService> sdk_;
    bool initializationRequested_ = false;
};

}  // namespace Modules::Framework::Analytics

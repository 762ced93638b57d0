#pragma once

#include <memory>

#include "engine/analytics/AnalyticsService.h"
#include "framework/analytics/AnalyticsManager.h"

namespace Modules::Framework::Analytics {

// The analytics service's progression events. Set up once per run: on creation, or when the legal terms are
// first accepted.
class GameAnalyticsManager : public AnalyticsManager {
public:
    void Awake() override;

    void TryInitialize() override;

    // The SDK: the local one beside the save unless a test gave another.
    Engine::AnalyticsService& sdk() { return *sdk_; }
    void SetSdk(std::unique_ptr<Engine::AnalyticsService> sdk) { sdk_ = std::move(sdk); }

    template <class V>
    void Visit(V& v) {
        AnalyticsManager::Visit(v);
    }

protected:
    bool GetInitializationState() const override { return isInitialized_; }

private:
    std::unique_ptr<Engine::AnalyticsService> sdk_;
    bool isInitialized_ = false;
};

}  // namespace Modules::Framework::Analytics

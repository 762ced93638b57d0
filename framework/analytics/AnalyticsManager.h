#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/analytics/AnalyticsCondition.h"
#include "framework/services/ServiceBehaviour.h"

namespace Modules::Framework::Analytics {

// Base of the managers of the outside services. Its conditions are the AnalyticsCondition components on
// its own object and below it, in hierarchy order; all of them must pass before the service is set up.
// The player's choice is honoured at once: when a setting one of the conditions reads changes, the
// conditions are checked again, and from a failed check on the service receives nothing until they pass.
class AnalyticsManager : public Services::ServiceBehaviour {
public:
    void Awake() override;

    // Checks every condition in order, stopping at the first that fails (each failure logs its warning);
    // true without conditions.
    bool CheckConditions();
    bool IsTrackingAllowed() { return CheckConditions(); }
    bool IsInitialized() const { return GetInitializationState(); }
    // What a tracker asks before every send: the service is set up and the last check of the conditions
    // passed. Asking checks nothing, so a player who opted out does not get one warning per event.
    bool IsReceiving() const { return IsInitialized() && allowed_; }
    // Sets the service up when its conditions allow it; safe to call again.
    virtual void TryInitialize() = 0;

    const std::vector<Engine::Ref<AnalyticsCondition>>& conditions() const { return conditions_; }

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
    }

protected:
    virtual bool GetInitializationState() const { return false; }

private:
    void OnSettingChanged(const std::string& key);

    std::vector<Engine::Ref<AnalyticsCondition>> conditions_;
    bool allowed_ = false;
};

}  // namespace Modules::Framework::Analytics

/*
 * Gathers the conditions once on waking and evaluates them again when a setting they depend on
 * changes. The latest outcome stays in allowed_, which gates every send, so an opt-out takes
 * effect within the change notification itself.
 */
#include "framework/analytics/AnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Analytics {

void AnalyticsManager::Awake() {
    for (auto* condition : gameObject().GetComponentsInChildren<AnalyticsCondition>(true))
        conditions_.emplace_back(condition);
    if (auto* settings = Services::ServiceContainer::Get<Settings::SettingsManager>())
        settings->onChange.Add([this](const std::string& key) { OnSettingChanged(key); }, this);
}

bool AnalyticsManager::CheckConditions() {
    allowed_ = true;
    for (const auto& ref : conditions_) {
        // A reference that has become null is skipped and counts as passed.
        AnalyticsCondition* condition = ref.Get();
        if (condition != nullptr && !condition->CheckCondition()) {
            allowed_ = false;
            break;
        }
    }
    return allowed_;
}

void AnalyticsManager::OnSettingChanged(const std::string& key) {
    bool relevant = false;
    for (const auto& ref : conditions_)
        relevant = relevant || (ref.Get() != nullptr && ref.Get()->DependsOn(key));
    if (!relevant)
        return;
    // A player who opts back in is tracked again from now on, as one who opts out is not.
    if (CheckConditions() && !IsInitialized())
        TryInitialize();
}

}  // namespace Modules::Framework::Analytics

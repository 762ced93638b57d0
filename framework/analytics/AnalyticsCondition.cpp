/*
 * Compares one stored integer with the value a condition expects, and registers the component type
 * by name.
 */
#include "framework/analytics/AnalyticsCondition.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/prefs/PreferenceStore.h"

namespace Modules::Framework::Analytics {

bool AnalyticsConditionInt::CheckCondition() {
    // A key that was never written reads as 0, so it passes when 0 is expected and fails when 1
    // is.
    if (GetValueInt(prefsKey) == valueExpected)
        return true;
    // Written as it stands: an authored message is no format.
    Engine::Log::Write(Engine::LogLevel::Warning, "Analytics: " + message + " - " + prefsKey);
    return false;
}

std::int32_t AnalyticsConditionInt::GetValueInt(const std::string& key, std::int32_t defaultValue) {
    return Engine::PreferenceStore::Current().GetInt(key, defaultValue);
}

APIARY_REGISTER_COMPONENT(AnalyticsConditionInt);

}  // namespace Modules::Framework::Analytics

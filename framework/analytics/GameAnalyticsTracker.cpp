/*
 * Filters progress reports and passes them to the analytics SDK. A Track call stops early if the
 * manager is not receiving or the level or id is not listed; otherwise it fills the placeholder in
 * the event name, converts the status and sends both.
 */
#include "framework/analytics/GameAnalyticsTracker.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "framework/analytics/GameAnalyticsManager.h"
#include "framework/services/ServiceContainer.h"

namespace Modules::Framework::Analytics {

GameAnalyticsManager* GameAnalyticsTracker::Manager() {
    // The lookup is repeated as long as the reference reads null, so a manager that registers
    // after the first call is still found.
    if (manager_.Get() == nullptr)
        manager_ = Services::ServiceContainer::Get<GameAnalyticsManager>();
    return manager_.Get();
}

bool GameAnalyticsTracker::ShouldTrack() {
    const auto* manager = Manager();
    return manager != nullptr && manager->IsReceiving();
}

std::string ReplacePlaceholder(std::string text, const std::string& placeholder, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself contains the
    // placeholder is not expanded again, which would never end.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

std::string ThreeDigitLevel(std::int32_t level) {
    // Widened to 64 bits before negating, since the lowest 32-bit value has no positive
    // counterpart. The sign is set aside while padding: -7 gives "7", then "007", then "-007".
    const std::string digits = std::to_string(level < 0 ? -static_cast<std::int64_t>(level) : level);
    const std::string padded = digits.size() < 3 ? std::string(3 - digits.size(), '0') + digits : digits;
    return level < 0 ? "-" + padded : padded;
}

void GameAnalyticsLevelProgressionTracker::Track(std::int32_t level, LevelProgressionStatus status) {
    if (!ShouldTrack())
        return;
    // The list is compared with the plain number, not the padded text: with levels 5 and 10, level
    // 7 is dropped.
    if (!levels.empty() && std::find(levels.begin(), levels.end(), level) == levels.end())
        return;
    Manager()->sdk().AddProgressionEvent(ToAnalyticsStatus(status),
                                         ReplacePlaceholder(eventName, "{level}", ThreeDigitLevel(level)));
}

void GameAnalyticsProgressionTracker::Track(const std::string& progressId, ProgressionStatus status) {
    if (!ShouldTrack())
        return;
    if (!progressIds.empty() &&
        std::find(progressIds.begin(), progressIds.end(), progressId) == progressIds.end())
        return;
    Manager()->sdk().AddProgressionEvent(ToAnalyticsStatus(status),
                                         ReplacePlaceholder(eventName, "{progressId}", progressId));
}

APIARY_REGISTER_COMPONENT(GameAnalyticsLevelProgressionTracker);
APIARY_REGISTER_COMPONENT(GameAnalyticsProgressionTracker);
APIARY_REGISTER_COMPONENT(GameAnalyticsProgressionTracker01);
APIARY_REGISTER_COMPONENT(GameAnalyticsProgressionTracker02);
APIARY_REGISTER_COMPONENT(GameAnalyticsProgressionTracker03);
APIARY_REGISTER_COMPONENT(GameAnalyticsProgressionTracker04);

}  // namespace Modules::Framework::Analytics

// Console commands of the legal step and the reminders: what the player accepted (and accepting through
// the popup, as its button does), and the reminders the scheduler holds.

#include <ctime>
#include <string>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/notifications/DesktopNotifier.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/legal/LegalManager.h"
#include "framework/notifications/LoginNotificationManager.h"
#include "framework/notifications/NotificationManager.h"
#include "framework/services/RequireService.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/legal/LegalPopup.h"

using Engine::Json;
using Modules::Framework::Services::RequireService;
using Modules::Framework::Services::ServiceContainer;

namespace {

// Arguments of the legal command. The field stays false unless the request sets it, so a plain
// query only reads and changes nothing.
struct LegalArgs {
    bool accept = false;
    template <class V>
    void Visit(V& v) {
        v("accept", accept);
    }
};

// Gives null when there is no popup manager, when the manager finds no such popup, or when the
// popup is already hiding. The last case keeps a repeated accept from submitting the same popup
// again while it closes.
Modules::Game::Common::Components::LegalPopup* ShownPopup() {
    auto* popups = ServiceContainer::Get<Modules::Framework::UI::Popups::PopupManager>();
    auto* popup =
        popups != nullptr ? popups->Find<Modules::Game::Common::Components::LegalPopup>("legal") : nullptr;
    // One on its way out is answered already.
    return popup != nullptr && !popup->isHiding() ? popup : nullptr;
}

// Runs the optional accept first and reads the state afterwards, so the reply describes the result
// of the accept. The legal manager is required, while a missing popup, screen or mode manager only
// turns its part of the reply into null or false.
Json Legal(const Json& json, Engine::World&) {
    const auto args = Engine::Console::ReadArgs<LegalArgs>(json);
    auto& legal = RequireService<Modules::Framework::Legal::LegalManager>("legal manager");
    if (args.accept) {
        auto* popup = ShownPopup();
        // With no popup to press, the command fails instead of writing the consent itself, so
        // consent given here takes the same path as the player's and also moves the game on to its
        // next mode.
        if (popup == nullptr)
            throw Engine::ConsoleError("The consent popup is not shown");
        popup->Submit();
    }
    // Looked up again because Submit ends by hiding the popup: one on its way out counts as not
    // shown, so both its path and its button's come back as null after an accept.
    const auto* popup = ShownPopup();
    const auto* button = popup != nullptr ? popup->submitButton.Get() : nullptr;
    const auto* screens = ServiceContainer::Get<Modules::Framework::UI::Screens::ScreenManager>();
    const auto* screen = screens != nullptr ? screens->Find("legal") : nullptr;
    const auto* modes = ServiceContainer::Get<Modules::Framework::GameModes::GameModeManager>();
    const auto* active = modes != nullptr ? modes->FindActiveGameMode() : nullptr;
    // A screen that the manager finds may still be inactive, so being found is not enough to
    // report it as shown.
    return Json{{"termsOfService", legal.HasConfirmedTermsOfService()},
                {"privacy", legal.HasConfirmedPrivacy()},
                {"termsOfServiceUrl", legal.GetTermsOfServiceUrl()},
                {"privacyUrl", legal.GetPrivaryUrl()},
                {"screenShown", screen != nullptr && screen->gameObject().activeInHierarchy()},
                {"popup", popup != nullptr ? Json(popup->gameObject().Path()) : Json(nullptr)},
                {"acceptButton", button != nullptr ? Json(button->gameObject().Path()) : Json(nullptr)},
                {"mode", active != nullptr ? Json(active->gameModeId) : Json(nullptr)}};
}

// Formats Unix seconds in the time zone of the process: under UTC, 1700071200 becomes "2023-11-15
// 18:00:00". With a four-digit year that is 19 characters and the terminator, well within the
// buffer.
std::string LocalTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

Json Reminders(const Json&, Engine::World&) {
    auto& notifications =
        RequireService<Modules::Framework::Notifications::NotificationManager>("notification manager");
    // A missing scheduler is an error rather than an empty list, which would read as "nothing is
    // scheduled".
    const Engine::NotificationScheduler* scheduler = notifications.scheduler();
    if (scheduler == nullptr)
        throw Engine::ConsoleError("The notification manager has no scheduler");
    // Made an array explicitly, so that with no reminders the reply holds [] and not null.
    Json pending = Json::array();
    for (const auto& n : scheduler->Pending())
        pending.push_back({{"id", n.id},
                           {"title", n.title},
                           {"text", n.text},
                           {"fireTime", n.fireTime},
                           {"local", LocalTime(n.fireTime)},
                           {"icon", n.icon},
                           {"channel", n.channel}});
    using Modules::Framework::Notifications::LoginNotificationManager;
    // These ids are read separately from the scheduler's list, so the reply shows when the two
    // disagree. Null means that no list could be had, which differs from an empty one.
    const auto ids = LoginNotificationManager::StoredIds();
    return Json{{"file", scheduler->file() ? Json(scheduler->file()->string()) : Json(nullptr)},
                {"desktop", scheduler->notifier() != nullptr ? scheduler->notifier()->Name() : "none"},
                {"loginNotificationIds", ids ? Json(*ids) : Json(nullptr)},
                {"pending", pending}};
}

// The initializer does the registering when the program's statics are set up; the bool exists only
// to give that call a place to run.
[[maybe_unused]] const bool registeredLegal = Engine::Console::Register(
    "legal",
    "The legal consent: whether the terms of service and the privacy policy are accepted, their addresses, "
    "whether the legal screen is up, the consent popup and its accept button, and the active mode: "
    "{\"cmd\":\"legal\"}; with \"accept\": true the shown popup accepts first, as its button does.",
    Legal);

[[maybe_unused]] const bool registeredReminders = Engine::Console::Register(
    "reminders",
    "The scheduled reminders: the file they are kept in, the desktop service that shows them (\"none\" "
    "without one), the ids stored under \"loginNotificationIds\" and every pending entry with its fire "
    "time (Unix seconds and local time): {\"cmd\":\"reminders\"}.",
    Reminders);

}  // namespace

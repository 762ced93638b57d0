// Opens the unlock-zone popup from the console, as tapping a locked zone on the world map does.

#include <cstdint>
#include <optional>

#include "engine/console/Console.h"
#include "framework/services/RequireService.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/worldmap/ui/popups/unlockzone/UnlockZonePopup.h"
#include "game/zone/managers/ZoneManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
namespace Services = Modules::Framework::Services;

namespace {

// The id is optional so that a command without it can be told apart from one that asks for zone 0.
struct Args {
    std::optional<std::int32_t> zoneId;
    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
    }
};

// Both ways to fail, a missing id and an id without a definition, throw before Show is called, so
// a bad command opens nothing.
Json ShowUnlockZone(const Json& json, World&) {
    const auto args = Console::ReadArgs<Args>(json);
    if (!args.zoneId)
        throw ConsoleError("popup.unlockzone needs the \"zoneId\" of a zone");
    const std::int32_t zoneId = *args.zoneId;
    auto& zones = Services::RequireService<Modules::Game::Zone::Managers::ZoneManager>("zone manager");
    auto& popups = Services::RequireService<Modules::Framework::UI::Popups::PopupManager>("popup manager");
    // UnlockZonePopup::Init returns early for an unknown zone and would leave the popup without
    // rows, so the id is refused here.
    if (zones.FindZoneDefinition(zoneId) == nullptr)
        throw ConsoleError("no zone " + std::to_string(zoneId));
    const Modules::Game::WorldMap::UI::Popups::UnlockZone::ShowUnlockZonePopupArgs popupArgs(zoneId);
    popups.Show("unlock_zone", &popupArgs);
    // These values are read before another frame is stepped, so "open" gives the popup manager's
    // answer at this moment.
    return Json{{"zoneId", zoneId},
                {"unlocked", zones.IsZoneUnlocked(zoneId)},
                {"canUnlock", zones.CanUnlockZone(zoneId)},
                {"open", popups.IsVisible("unlock_zone")}};
}

// Initialising this constant is what registers the command; nothing reads its value afterwards.
[[maybe_unused]] const bool registered =
    Console::Register("popup.unlockzone",
                      "Opens the unlock-zone popup of a zone, as a tap on a locked zone would: "
                      "{\"cmd\":\"popup.unlockzone\",\"zoneId\":3}. Step a frame for it to show.",
                      ShowUnlockZone);

}  // namespace

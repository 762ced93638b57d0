// Opens the unlock-zone popup from the console, as tapping a locked zone on the world map does.

#include <cstdint>

#include "engine/console/Console.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/worldmap/ui/popups/unlockzone/UnlockZonePopup.h"
#include "game/zone/managers/ZoneManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
namespace Services = Modules::Framework::Services;

namespace {

struct Args {
    std::int32_t zoneId = 0;
    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
    }
};

Json ShowUnlockZone(const Json& json, World&) {
    const auto args = Console::ReadArgs<Args>(json);
    auto* zones = Services::ServiceContainer::Get<Modules::Game::Zone::Managers::ZoneManager>();
    auto* popups = Services::ServiceContainer::Get<Modules::Framework::UI::Popups::PopupManager>();
    if (zones == nullptr || popups == nullptr)
        throw ConsoleError("the zone or popup manager is missing in this scene");
    if (zones->FindZoneDefinition(args.zoneId) == nullptr)
        throw ConsoleError("no zone " + std::to_string(args.zoneId));
    const Modules::Game::WorldMap::UI::Popups::UnlockZone::ShowUnlockZonePopupArgs popupArgs(args.zoneId);
    popups->Show("unlock_zone", &popupArgs);
    return Json{{"zoneId", args.zoneId},
                {"unlocked", zones->IsZoneUnlocked(args.zoneId)},
                {"canUnlock", zones->CanUnlockZone(args.zoneId)},
                {"open", popups->IsVisible("unlock_zone")}};
}

[[maybe_unused]] const bool registered =
    Console::Register("popup.unlockzone",
                      "Opens the unlock-zone popup of a zone, as a tap on a locked zone would: "
                      "{\"cmd\":\"popup.unlockzone\",\"zoneId\":3}. Step a frame for it to show.",
                      ShowUnlockZone);

}  // namespace

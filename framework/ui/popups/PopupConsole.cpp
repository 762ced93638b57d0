// Console commands for the popups: which are open, and closing them.

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "framework/services/RequireService.h"
#include "framework/ui/popups/PopupManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
using Modules::Framework::UI::Popups::PopupManager;

namespace {

PopupManager& Popups() {
    return Modules::Framework::Services::RequireService<PopupManager>("popup manager");
}

Json List(const Json&, World&) {
    Json open = Json::array();
    for (auto* popup : Popups().popups()) {
        open.push_back({{"popupId", popup->popupId},
                        {"path", popup->gameObject().Path()},
                        {"showing", popup->isShowing()},
                        {"hiding", popup->isHiding()}});
    }
    return Json{{"popups", open}};
}

struct HideArgs {
    std::string popupId;
    template <class V>
    void Visit(V& v) {
        v("popupId", popupId);
    }
};

Json Hide(const Json& args, World&) {
    const auto a = Console::ReadArgs<HideArgs>(args);
    PopupManager& popups = Popups();
    if (a.popupId.empty()) {
        popups.HideAll();
    } else {
        if (!popups.IsVisible(a.popupId))
            throw ConsoleError("no open popup \"" + a.popupId + "\"");
        popups.Hide(a.popupId);
    }
    return Json::object();
}

bool RegisterAll() {
    bool ok = Console::Register("popups", "The open popups, oldest first: {\"cmd\":\"popups\"}.", List);
    ok &= Console::Register("popup.hide",
                            "Hides the oldest popup with an id, or every popup without one: "
                            "{\"cmd\":\"popup.hide\",\"popupId\":\"settings\"}.",
                            Hide);
    return ok;
}

[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace

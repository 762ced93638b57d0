// Console commands for the popups: which are open, opening and closing them.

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

// Looked up again for each command, so no reference to the manager is kept between commands.
PopupManager& Popups() {
    return Modules::Framework::Services::RequireService<PopupManager>("popup manager");
}

// A popup that is fully open reports both showing and hiding as false, since each flag covers only
// its animation.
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

// Shared by popup.hide and popup.show: an empty id means every popup to the first and is an error
// to the second.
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
        // The manager ignores an id that isn't open, so the check is made here to give the caller
        // an error.
        if (!popups.IsVisible(a.popupId))
            throw ConsoleError("no open popup \"" + a.popupId + "\"");
        popups.Hide(a.popupId);
    }
    return Json::object();
}

// Opens a popup that needs no arguments (the settings), as its button would.
Json Show(const Json& args, World&) {
    const auto a = Console::ReadArgs<HideArgs>(args);
    if (a.popupId.empty())
        throw ConsoleError("popup.show needs the \"popupId\" of a popup, such as \"settings\"");
    PopupManager& popups = Popups();
    // The manager would only log a warning for an unknown id, and the command would seem to have
    // worked.
    if (popups.FindPrefab(a.popupId) == nullptr)
        throw ConsoleError("no popup \"" + a.popupId + "\"");
    popups.Show(a.popupId);
    // Open is already true here although the popup has yet to start. It is also true when the
    // manager refused a second copy because one was open.
    return Json{{"popupId", a.popupId}, {"open", popups.IsVisible(a.popupId)}};
}

bool RegisterAll() {
    bool ok = Console::Register("popups", "The open popups, oldest first: {\"cmd\":\"popups\"}.", List);
    // With &= each registration runs even if an earlier one failed.
    ok &= Console::Register("popup.hide",
                            "Hides the oldest popup with an id, or every popup without one: "
                            "{\"cmd\":\"popup.hide\",\"popupId\":\"settings\"}.",
                            Hide);
    ok &=
        Console::Register("popup.show",
                          "Opens a popup that takes no arguments, as its button would: "
                          "{\"cmd\":\"popup.show\",\"popupId\":\"settings\"}; it shows from the next frame.",
                          Show);
    return ok;
}

// Initialising this constant registers the commands, so no other code has to call RegisterAll.
[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace

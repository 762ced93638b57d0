/*
 * Opens the missions popup on a click and keeps two marks current, one for running missions and
 * one for collectable ones. Change events, enabling and a per-frame comparison all lead to
 * UpdateIndicator, which reads the counts afresh from the manager and remembers them for the next
 * comparison.
 */
#include "game/missions/ui/MissionsButton.h"

#include <string>

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/missions/managers/MissionManager.h"

namespace Modules::Game::Missions::UI {

using Framework::Services::ServiceContainer;

void MissionsButton::Awake() {
    SubmitButton::Awake();
    missions_ = ServiceContainer::Get<Managers::MissionManager>();
    popups_ = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    onClick.Add([this] { ShowMissions(); }, this);
    if (auto* missions = missions_.Get())
        missions->onMissionChange.Add([this](const Events::MissionChangeEvent&) { UpdateIndicator(); }, this);
}

void MissionsButton::Start() {
    SubmitButton::Start();
    UpdateIndicator();
}

void MissionsButton::OnEnable() {
    // A batch drawn or dropped while the HUD was away raises no change.
    UpdateIndicator();
}

void MissionsButton::Update() {
    const auto* missions = missions_.Get();
    // Either count differing is enough: completing a mission moves one from pending to
    // collectable, while collecting lowers only the second.
    if (missions != nullptr && (missions->GetNumMissionsPending() != shownPending_ ||
                                missions->GetNumMissionsCollectable() != shownReady_))
        UpdateIndicator();
}

void MissionsButton::ShowMissions() {
    if (auto* popups = popups_.Get())
        popups->Show("missions");
}

void MissionsButton::UpdateIndicator() {
    const auto* missions = missions_.Get();
    // Without the manager both counts are 0, which hides both panels.
    const int pending = missions != nullptr ? missions->GetNumMissionsPending() : 0;
    const int ready = missions != nullptr ? missions->GetNumMissionsCollectable() : 0;
    if (auto* panel = panelIndicator.Get())
        panel->SetActive(pending > 0);
    if (auto* text = textIndicator.Get())
        text->text = std::to_string(pending);
    if (auto* panel = panelReady.Get())
        panel->SetActive(ready > 0);
    // Stored last for Update to compare against; otherwise it would redraw every frame.
    shownPending_ = pending;
    shownReady_ = ready;
}

APIARY_REGISTER_COMPONENT(MissionsButton);

}  // namespace Modules::Game::Missions::UI

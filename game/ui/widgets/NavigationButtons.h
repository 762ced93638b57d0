#pragma once

#include <string>

#include "framework/ui/widgets/SubmitButton.h"

namespace Modules::Game::UI::Widgets {

// Back to the world map.
class WorldMapButton : public Framework::UI::Widgets::SubmitButton {
public:
    static constexpr const char* kGameModeId = "worldmap";

    void Awake() override;
    // Switches the game mode to "worldmap".
    void ShowWorldMap();
};

// Opens the popup its layout names.
class PopupButton : public Framework::UI::Widgets::SubmitButton {
public:
    std::string popupId;

    void Awake() override;
    void ShowPopup();

    template <class V>
    void Visit(V& v) {
        SubmitButton::Visit(v);
        v("popupId", popupId);
    }
};

}  // namespace Modules::Game::UI::Widgets

#pragma once

#include <cstdint>
#include <string>

#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::WorkerZone::Testing {

// A popup that only remembers what it was opened with: the kind of its arguments and the id they carry.
class ArgsPopup : public Framework::UI::Popups::PopupBehaviour {
public:
    void Init(const Framework::UI::Popups::PopupArgs* args) override;

    std::string argsKind;  // "" without arguments of a building popup
    std::int32_t argsId = 0;
};

}  // namespace Modules::Game::WorkerZone::Testing

#pragma once

#include "framework/ui/screens/ScreenBehaviour.h"

namespace Modules::Framework::Legal {

// The backdrop behind the consent popup: the game's look with nothing to play. All it does is in its layout.
class LegalScreen : public UI::Screens::ScreenBehaviour {};

}  // namespace Modules::Framework::Legal

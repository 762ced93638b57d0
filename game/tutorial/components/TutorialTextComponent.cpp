/*
 * Writes a speaker's name and a note into one rich text, each in its own colour. OnEnable looks
 * both keys up and Compose joins the results with colour tags.
 */
#include "game/tutorial/components/TutorialTextComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"

namespace Modules::Game::Tutorial::Components {

namespace {
int Channel(float value) {
    // Clamped first, so a channel stays within two hex digits: 0.66 gives 168.3, rounded to 168,
    // which is A8.
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

std::string Hex(Engine::Color c) {
    // Six digits and the terminating zero need 7 of the 8 bytes; alpha is left out.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X", Channel(c.r), Channel(c.g), Channel(c.b));
    return digits;
}
}  // namespace

std::string TutorialTextComponent::Compose(const std::string& character, Engine::Color colorCharacter,
                                           const std::string& note, Engine::Color colorNote) {
    return "<color=#" + Hex(colorCharacter) + ">" + character + "</color> <color=#" + Hex(colorNote) + ">" +
           note + "</color>";
}

void TutorialTextComponent::OnEnable() {
    auto* text = textNote.Get();
    if (text == nullptr)
        return;
    const auto* loca =
        Framework::Services::ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    const auto localized = [loca](const std::string& key) {
        // Without a localization manager the key itself is shown.
        return loca != nullptr ? loca->GetLoca(key) : key;
    };
    text->text = Compose(localized(locaCharacter), colorCharacter, localized(locaNote), colorNote);
}

APIARY_REGISTER_COMPONENT(TutorialTextComponent);

}  // namespace Modules::Game::Tutorial::Components

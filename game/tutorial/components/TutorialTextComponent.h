#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"

namespace Modules::Game::Tutorial::Components {

// A speech line of a tutorial panel: the speaker's name in its colour, then the note in another.
class TutorialTextComponent : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Text> textNote{Engine::kOptionalRef};
    std::string locaCharacter;
    std::string locaNote;
    Engine::Color colorCharacter{1, 0.66f, 0, 1};
    Engine::Color colorNote = Engine::Color::Black();

    // Composed whenever the panel shows, so it is in the language the game settled on at start.
    void OnEnable() override;

    // "<color=#rrggbb>character</color> <color=#rrggbb>note</color>".
    static std::string Compose(const std::string& character, Engine::Color colorCharacter,
                               const std::string& note, Engine::Color colorNote);

    template <class V>
    void Visit(V& v) {
        v("textNote", textNote);
        v("locaCharacter", locaCharacter);
        v("locaNote", locaNote);
        v("colorCharacter", colorCharacter);
        v("colorNote", colorNote);
    }
};

}  // namespace Modules::Game::Tutorial::Components

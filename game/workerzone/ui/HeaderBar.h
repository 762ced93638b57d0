/*
 * Declares a display-only widget: the caller formats the value as text and calls the setters again
 * whenever it changes.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Modules::Game::WorkerZone::UI {

// One count of the header: an icon and its value.
class HeaderBar : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> imageIcon{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textValue{Engine::kOptionalRef};

    void SetIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    void SetValue(const std::string& value);

    // Hands each reference to the visitor under a name; a new reference must be added here for
    // visitors to reach it.
    template <class V>
    void Visit(V& v) {
        v("imageIcon", imageIcon);
        v("textValue", textValue);
    }
};

}  // namespace Modules::Game::WorkerZone::UI

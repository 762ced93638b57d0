#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ObjectRef.h"

namespace Modules::Framework::UI::Panels {

// A named part of a screen.
class PanelBehaviour : public Engine::Component {
public:
    std::string panelId;

    template <class V>
    void Visit(V& v) {
        v("panelId", panelId);
    }
};

// Holds a screen's panels so that the screen can reach them by id.
class PanelManager : public Engine::Component {
public:
    std::vector<Engine::ObjectRef<PanelBehaviour>> panels;

    template <class V>
    void Visit(V& v) {
        v("panels", panels);
    }
};

}  // namespace Modules::Framework::UI::Panels

#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Modules::Framework::UI::Widgets {

// One page of a TabView, shown while its tab is selected. Pages with content of their own derive from it.
class TabViewContent : public Engine::Component {
public:
    std::string tabId;

    virtual void Show();
    virtual void Hide();

    template <class V>
    void Visit(V& v) {
        v("tabId", tabId);
    }
};

}  // namespace Modules::Framework::UI::Widgets

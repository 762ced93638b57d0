#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Modules::Framework::UI::Screens {

// What a screen is shown with; screens that need more derive from it.
struct ScreenArgs {
    virtual ~ScreenArgs() = default;
};

// One full-screen layer of the interface. The screen manager creates it on first use and then only shows
// and hides it.
class ScreenBehaviour : public Engine::Component {
public:
    std::string screenId;

    virtual void Init() {}
    virtual void Show(const ScreenArgs* args = nullptr);
    virtual void Hide();

    template <class V>
    void Visit(V& v) {
        v("screenId", screenId);
    }
};

}  // namespace Modules::Framework::UI::Screens

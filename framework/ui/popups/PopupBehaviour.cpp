/*
 * Runs a popup through its start, entry and exit, raising an event at each stage. The showing and
 * hiding flags are true only while the matching animation runs, and they turn away repeated calls
 * during that time.
 */
#include "framework/ui/popups/PopupBehaviour.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Popups {

void PopupBehaviour::Start() {
    if (auto* button = closeButton.Get())
        button->onClick.Add([this] { Hide(); }, this);
    if (auto* area = backdrop.Get())
        area->onClick.Add([this] { Hide(); }, this);
    onStartComplete.Raise(this);
}

void PopupBehaviour::Show() {
    if (isShowing_)
        return;
    isShowing_ = true;
    Engine::Log::Warning("SHOW POPUP {0}", popupId);
    onShow.Raise();
    // The animation may outlast the popup, so the life token is checked before this is touched.
    // Without an animation the same closure runs inside the call.
    auto done = [this, life = LifeToken()] {
        if (life.expired())
            return;
        isShowing_ = false;
        onShowComplete.Raise(this);
    };
    if (auto* animation = showAnimation.Get()) {
        animation->Play(done);
    } else {
        done();
    }
}

void PopupBehaviour::Hide() {
    if (isHiding_)
        return;
    isHiding_ = true;
    onHide.Raise();
    auto done = [this, life = LifeToken()] {
        if (life.expired())
            return;
        isHiding_ = false;
        onHideComplete.Raise(this);
    };
    if (auto* animation = hideAnimation.Get()) {
        animation->Play(done);
    } else {
        done();
    }
}

APIARY_REGISTER_COMPONENT(PopupBehaviour);

}  // namespace Modules::Framework::UI::Popups

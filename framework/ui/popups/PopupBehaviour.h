#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ObjectRef.h"
#include "framework/ui/ClickAction.h"
#include "framework/ui/animations/UIAnimation.h"
#include "framework/ui/widgets/SubmitButton.h"

namespace Modules::Framework::UI::Popups {

// What a popup is shown with; popups that need more derive from it.
struct PopupArgs {
    virtual ~PopupArgs() = default;
};

// A dialog on top of the screens. Made fresh for every showing and destroyed once its exit animation ends.
class PopupBehaviour : public Engine::Component {
public:
    std::string popupId;
    bool allowMultiple = false;
    Engine::ObjectRef<Animations::UIAnimation> showAnimation{Engine::kOptionalRef};  // none: shown at once
    Engine::ObjectRef<Animations::UIAnimation> hideAnimation{Engine::kOptionalRef};  // none: hidden at once
    // The ways out that ask nothing: a tap on the close button or on the dim backdrop around the panel hides
    // the popup as it is, without what its other buttons would do (a tap on the panel itself stays there).
    Engine::ObjectRef<Widgets::SubmitButton> closeButton{Engine::kOptionalRef};
    Engine::ObjectRef<ClickAction> backdrop{Engine::kOptionalRef};

    Engine::Event<PopupBehaviour*> onStartComplete;
    Engine::Event<> onShow;
    Engine::Event<> onHide;
    Engine::Event<PopupBehaviour*> onShowComplete;
    Engine::Event<PopupBehaviour*> onHideComplete;

    void Start() override;
    virtual void Init(const PopupArgs* /*args*/) {}
    virtual void Show();
    virtual void Hide();

    bool isShowing() const { return isShowing_; }
    bool isHiding() const { return isHiding_; }

    template <class V>
    void Visit(V& v) {
        v("popupId", popupId);
        v("allowMultiple", allowMultiple);
        v("showAnimation", showAnimation);
        v("hideAnimation", hideAnimation);
        v("closeButton", closeButton);
        v("backdrop", backdrop);
    }

private:
    bool isShowing_ = false;
    bool isHiding_ = false;
};

}  // namespace Modules::Framework::UI::Popups

#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/ui/animations/UIAnimation.h"
#include "framework/ui/widgets/ButtonTaps.h"

namespace Modules::Framework::UI::Widgets {

// A button that can be switched off (it then shows its disabled sprite and ignores taps) and can refuse a
// second tap that comes too soon after an accepted one.
class StateButton : public Engine::Component {
public:
    bool disableDoubleClick = false;
    float doubleClickInterval = 1;  // seconds of game time
    Engine::ObjectRef<Engine::Image> buttonImage;
    Engine::AssetRef<Engine::Sprite> spriteEnabled;
    Engine::AssetRef<Engine::Sprite> spriteDisabled;
    // Shown while a finger is down on the enabled button; none: the background stays.
    Engine::AssetRef<Engine::Sprite> spritePressed;
    Engine::ObjectRef<Animations::UIAnimation> clickAnimation{Engine::kOptionalRef};  // none: no feedback

    Engine::Event<> onClick;
    // After the click animation has played (at once without one).
    Engine::Event<> onClickComplete;

    void Awake() override;
    void Start() override;

    bool isEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool enabled);
    virtual void UpdateBackground();

    // A tap on the button; the engine Button on the button image routes its clicks here.
    virtual void HandleClick();

    template <class V>
    void Visit(V& v) {
        v("disableDoubleClick", disableDoubleClick);
        v("doubleClickInterval", doubleClickInterval);
        v("buttonImage", buttonImage);
        v("spriteEnabled", spriteEnabled);
        v("spriteDisabled", spriteDisabled);
        v("spritePressed", spritePressed);
        v("clickAnimation", clickAnimation);
    }

private:
    void ShowPressed(bool pressed);

    bool isEnabled_ = true;
    std::optional<double> lastClickTime_;  // none until the first accepted tap
    ButtonTaps taps_;
};

}  // namespace Modules::Framework::UI::Widgets

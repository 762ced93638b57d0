#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/ui/animations/UIAnimation.h"
#include "framework/ui/widgets/ButtonTaps.h"

namespace Modules::Framework::UI::Widgets {

// A plain button: every tap counts, there is no disabled state.
class SubmitButton : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> buttonImage;
    Engine::AssetRef<Engine::Sprite> sprite;
    // Shown while a finger is down on the button; none: the background stays.
    Engine::AssetRef<Engine::Sprite> spritePressed;
    Engine::ObjectRef<Animations::UIAnimation> clickAnimation{Engine::kOptionalRef};  // none: no feedback

    Engine::Event<> onClick;
    // After the click animation has played (at once without one).
    Engine::Event<> onClickComplete;

    void Awake() override;
    void Start() override;

    virtual void UpdateBackground();
    // A tap on the button; the engine Button on the button image routes its clicks here.
    virtual void HandleClick();

    template <class V>
    void Visit(V& v) {
        v("buttonImage", buttonImage);
        v("sprite", sprite);
        v("spritePressed", spritePressed);
        v("clickAnimation", clickAnimation);
    }

private:
    void ShowPressed(bool pressed);

    ButtonTaps taps_;
};

}  // namespace Modules::Framework::UI::Widgets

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

// A check box: each tap flips it, and its background shows which way it stands.
class CheckButton : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> buttonImage;
    Engine::AssetRef<Engine::Sprite> spriteChecked;
    Engine::AssetRef<Engine::Sprite> spriteUnchecked;
    Engine::ObjectRef<Animations::UIAnimation> clickAnimation{Engine::kOptionalRef};  // none: no feedback

    // Raised after the flip, so subscribers read the new state.
    Engine::Event<> onClick;
    // After the click animation has played (at once without one).
    Engine::Event<> onClickComplete;

    void Awake() override;
    void Start() override;

    bool isChecked() const { return isChecked_; }
    void SetIsChecked(bool checked);
    virtual void UpdateBackground();

    // A tap on the button; the engine Button on the button image routes its clicks here.
    virtual void HandleClick();

    template <class V>
    void Visit(V& v) {
        v("buttonImage", buttonImage);
        v("spriteChecked", spriteChecked);
        v("spriteUnchecked", spriteUnchecked);
        v("clickAnimation", clickAnimation);
    }

private:
    bool isChecked_ = false;
    ButtonTaps taps_;
};

}  // namespace Modules::Framework::UI::Widgets

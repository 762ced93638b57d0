#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Image.h"
#include "framework/ui/animations/UIAnimation.h"

namespace Modules::Framework::UI::Widgets {

// The tab that picks one page of a TabView. It takes the taps of its whole branch (its background, its
// icon, its title) itself; selecting is the view's business, told through onSelect.
class TabViewItem : public Engine::Component, public Engine::PointerHandler {
public:
    std::string tabId;
    Engine::ObjectRef<Engine::Image> buttonImage;
    Engine::AssetRef<Engine::Sprite> spriteSelected;
    Engine::AssetRef<Engine::Sprite> spriteUnselected;
    Engine::ObjectRef<Animations::UIAnimation> clickAnimation{Engine::kOptionalRef};  // none: no feedback

    Engine::Event<std::string> onSelect;  // with this tab's id
    Engine::Event<> onClick;

    bool isSelected() const { return isSelected_; }
    void SetIsSelected(bool selected);
    virtual void UpdateBackground();

    void OnPointerClick(const Engine::PointerEvent& e) override;
    // A tap on the tab: onClick, then onSelect, then the animation.
    virtual void HandleClick();

    template <class V>
    void Visit(V& v) {
        v("tabId", tabId);
        v("buttonImage", buttonImage);
        v("spriteSelected", spriteSelected);
        v("spriteUnselected", spriteUnselected);
        v("clickAnimation", clickAnimation);
    }

private:
    bool isSelected_ = true;
};

}  // namespace Modules::Framework::UI::Widgets

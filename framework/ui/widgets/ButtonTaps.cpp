#include "framework/ui/widgets/ButtonTaps.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace Modules::Framework::UI::Widgets {

void ButtonTaps::Bind(const Engine::Component& owner, Engine::Image* image, std::function<void()> onTap) {
    Unbind();
    if (image == nullptr)
        return;
    Engine::GameObject& object = image->gameObject();
    Engine::Button* button = object.GetComponent<Engine::Button>();
    if (button == nullptr)
        button = &object.AddComponent<Engine::Button>();
    button_ = button;
    subscription_ = button->onClick.Add([onTap = std::move(onTap)] { onTap(); }, &owner);
}

void ButtonTaps::Unbind() {
    if (Engine::Button* button = button_.Get())
        button->onClick.Remove(subscription_);
    button_.Reset();
    subscription_ = 0;
}

void PlayClickAnimation(const Engine::Component& owner, Animations::UIAnimation* animation,
                        Engine::Event<>& onClickComplete) {
    auto done = [&onClickComplete, life = owner.LifeToken()] {
        if (!life.expired())
            onClickComplete.Raise();
    };
    if (animation != nullptr) {
        animation->Play(done);
    } else {
        done();
    }
}

}  // namespace Modules::Framework::UI::Widgets

/*
 * Two progress bars: one resizes its centre piece between two caps, the other switches step images
 * on and off. The capped bar finds its pieces once, in Awake, and SetProgress does not touch the
 * layout while any of them is missing. Both keep the progress as given, even when it is out of
 * range.
 */
#include "game/ui/widgets/ProgressBars.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::UI::Widgets {
void ProgressBarWithEndCaps::Awake() {
    const auto& children = gameObject().children();
    if (children.size() != 3)
        return;
    left_ = children[0]->GetComponent<Engine::RectTransform>();
    centre_ = children[1]->GetComponent<Engine::RectTransform>();
    right_ = children[2]->GetComponent<Engine::RectTransform>();
}

void ProgressBarWithEndCaps::SetProgress(float progress) {
    progress_ = progress;
    const auto* bar = gameObject().GetComponent<Engine::RectTransform>();
    const auto* left = left_.Get();
    auto* centre = centre_.Get();
    const auto* right = right_.Get();
    if (bar == nullptr || left == nullptr || centre == nullptr || right == nullptr)
        return;
    // A bar of 300 with two caps of 40 leaves 220, so progress 0.5 makes the centre 110 wide.
    const float room = std::max(bar->rectSize().x - left->rectSize().x - right->rectSize().x, 0.0f);
    centre->SetSizeWithCurrentAnchors(0, std::clamp(progress, 0.0f, 1.0f) * room);
}

void ProgressBarWithSteps::SetProgress(std::int32_t progress) {
    progress_ = progress;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // Comparing as signed 64-bit keeps a negative progress below every step; against an
        // unsigned index it would turn into a huge number.
        if (auto* foreground = steps[k].foreground.Get())
            foreground->gameObject().SetActive(static_cast<std::int64_t>(progress) >=
                                               static_cast<std::int64_t>(k) + 1);
    }
}

APIARY_REGISTER_COMPONENT(ProgressBarWithEndCaps);
APIARY_REGISTER_COMPONENT(ProgressBarWithSteps);

}  // namespace Modules::Game::UI::Widgets

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Modules::Game::UI::Widgets {

// A bar drawn as a left cap, a centre that stretches and a right cap: its three children, in that order.
// A bar with any other number of children never changes.
class ProgressBarWithEndCaps : public Engine::Component {
public:
    void Awake() override;

    float progress() const { return progress_; }
    // The centre takes that share (within 0..1) of the width the caps leave, none when they leave none.
    void SetProgress(float progress);

    template <class V>
    void Visit(V& /*v*/) {}

private:
    float progress_ = 0;
    Engine::Ref<Engine::RectTransform> left_;
    Engine::Ref<Engine::RectTransform> centre_;
    Engine::Ref<Engine::RectTransform> right_;
};

// One step of a stepped bar: its empty look, and what shows over it once the step is reached.
struct ProgressBarWithStepsItem {
    Engine::ObjectRef<Engine::Image> background;
    Engine::ObjectRef<Engine::Image> foreground;

    template <class V>
    void Visit(V& v) {
        v("background", background);
        v("foreground", foreground);
    }
};

// A bar of separate steps: progress n shows the foreground of the first n steps.
class ProgressBarWithSteps : public Engine::Component {
public:
    std::vector<ProgressBarWithStepsItem> steps;

    std::int32_t progress() const { return progress_; }
    void SetProgress(std::int32_t progress);

    template <class V>
    void Visit(V& v) {
        v("steps", steps);
    }

private:
    std::int32_t progress_ = 0;
};

}  // namespace Modules::Game::UI::Widgets

#pragma once

#include "engine/core/Component.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Image.h"

namespace Modules::Framework::UI::Widgets {

// A bar whose fill image shows `progress` (0..1) every frame.
class ProgressBar : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> imageFill;
    float progress = 0;

    void Update() override;

    template <class V>
    void Visit(V& v) {
        v("imageFill", imageFill);
        v("progress", progress);
    }
};

}  // namespace Modules::Framework::UI::Widgets

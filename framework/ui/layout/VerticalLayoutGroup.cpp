#include "framework/ui/layout/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Modules::Framework::UI::Layout {

void VerticalLayoutGroup::Layout() {
    float top = paddingTop;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf())
            continue;
        auto* rect = child->GetComponent<Engine::RectTransform>();
        if (rect == nullptr)
            continue;
        // Anchored at the top centre of this rectangle, hanging from its own top edge.
        rect->anchor = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        rect->SetAnchoredPosition({0, -top});
        top += rect->size.y * child->transform().localScale().y + spacing;
    }
}

APIARY_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace Modules::Framework::UI::Layout

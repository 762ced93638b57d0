/*
 * Combines the canvas groups on an object and its ancestors, walking up the parents afresh on each
 * call, so a changed alpha or flag counts at once.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(CanvasGroup);

namespace {

template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped, yet those above it still count.
            if (g->enabled())
                f(*g);
        }
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    // An object under no group keeps 1; 0.5 inside 0.5 gives 0.25.
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace Engine

/*
 * Finds the canvases an object belongs to by walking from it up its parents.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(Canvas);

bool Canvas::isRootCanvas() const {
    const GameObject* p = gameObject().parent();
    // The search starts at the parent, since starting here would find this canvas itself.
    return p == nullptr || Of(*p) == nullptr;
}

Canvas* Canvas::Of(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>())
            return c;
    }
    return nullptr;
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        // Overwritten at each canvas on the way up, so the outermost one remains.
        if (auto* c = o->GetComponent<Canvas>())
            root = c;
    }
    return root;
}

}  // namespace Engine

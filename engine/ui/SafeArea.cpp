/*
 * Stretches a rectangle over the screen's safe area by rewriting its anchors as fractions of the
 * parent's rectangle. Enabling adds the component to the LayoutSystem and disabling takes it out;
 * SetLayout overwrites earlier anchors, size and offset.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(SafeArea);

void SafeArea::OnEnable() {
    LayoutSystem::Of(world()).Add(*this);
}

void SafeArea::OnDisable() {
    LayoutSystem::Leave(*this);
}

void SafeArea::SetLayout(RectTransform& self) const {
    const Rect safe = Screen::Of(world()).safeArea();
    // The parent's rectangle on screen: the anchors are fractions of it.
    const RectTransform* parent = self.parentRect();
    const Rect p = parent ? parent->screenRect() : Screen::Of(world()).rect();
    // Guards the divisions below; the previous layout stays.
    if (p.width <= 0 || p.height <= 0)
        return;
    // A safe area from y 96 to 1824 in a parent spanning 0..1920 gives anchors 0.05 and 0.95.
    self.anchorMin = {(safe.x - p.x) / p.width, (safe.y - p.y) / p.height};
    self.anchorMax = {(safe.x + safe.width - p.x) / p.width, (safe.y + safe.height - p.y) / p.height};
    self.size = {0, 0};
    self.SetAnchoredPosition({0, 0});
}

}  // namespace Engine

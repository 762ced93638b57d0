#pragma once

#include "engine/core/Component.h"

namespace Engine {

class RectTransform;

// Fits its RectTransform to the screen's safe area (Screen::safeArea) in every layout pass: the anchors go to
// the safe area's corners within the parent's rectangle, with no size or offset of their own. Put it on a
// full-screen child of a root canvas and the HUD under it keeps clear of notches and system bars.
class SafeArea : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void SetLayout(RectTransform& self) const;

    template <class V>
    void Visit(V&) {}
};

}  // namespace Engine

#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Json.h"

namespace Engine {

class RectTransform;

// Space kept free inside a layout group's rectangle, in its own pixels.
using LayoutPadding = Edges;

// How large something wants to be along one axis: at least `min`, ideally `preferred`, and its share of
// whatever space is left over by `flexible` (0: none).
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

// Where a block of children sits inside the space a group leaves them: the names of text alignment
// ("UpperLeft" ... "LowerRight"), as fractions measured from the left (x) and from the top (y).
Vec2 AlignmentFractions(const std::string& alignment);

// Base of the components that place the active children of their object (those with a RectTransform that no
// LayoutElement tells to ignore the layout), in hierarchy order. The layout pass of every frame runs them
// before pointers are hit-tested and before drawing (see LayoutSystem). A placed child is anchored at the
// group's upper-left corner; its pivot stays as authored.
class LayoutGroup : public Component {
public:
    LayoutPadding padding;
    std::string childAlignment;

    void OnEnable() override;
    void OnDisable() override;

    // Places the children now.
    virtual void SetLayout(RectTransform& self) = 0;
    // What this group needs along an axis (0 width, 1 height) to hold its children, padding included.
    virtual LayoutSizes Measure(const RectTransform& self, int axis) const = 0;

    // The children it places.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    explicit LayoutGroup(const char* alignment) : childAlignment(alignment) {}
    // Puts a child at `offset` from the upper-left corner of the group's rectangle (x right, y down) with
    // the given extent in the group's pixels, setting its size on the axes the group controls.
    static void Place(RectTransform& child, Vec2 parentSize, Vec2 offset, Vec2 extent, bool controlWidth,
                      bool controlHeight);
};

// Places its children in one row (horizontal) or one column (vertical). Along the row, each child takes its
// preferred size (when the group controls it) or its own size, then the space left is shared by the flexible
// children (every child when force-expand is on); with nothing flexible, the row as a whole is aligned.
// Across it, a controlled child takes the full height (force-expand or flexible) or its preferred one; the
// others keep theirs; each is aligned by childAlignment. Controlled children that do not fit shrink toward
// their minimum sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void SetLayout(RectTransform& self) override;
    LayoutSizes Measure(const RectTransform& self, int axis) const override;

protected:
    HorizontalOrVerticalLayoutGroup(bool vertical, const char* alignment)
        : LayoutGroup(alignment), vertical_(vertical) {}

    template <class V>
    void VisitFields(V& v) {
        v("padding", padding);
        v("spacing", spacing);
        v("childAlignment", childAlignment);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
    }

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    bool vertical_;
};

// A row from the left; the row block is centred vertically by default.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false, "MiddleLeft") {}

    template <class V>
    void Visit(V& v) {
        VisitFields(v);
    }
};

// A column from the top, centred across by default: rows made at run time (a popup's price rows) stand one
// under the other.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true, "UpperCenter") {}

    template <class V>
    void Visit(V& v) {
        if constexpr (std::is_same_v<V, JsonReader>)
            v("paddingTop", padding.top);  // the older form, before padding had four sides
        VisitFields(v);
    }
};

// Cells of cellSize in rows from the upper left: constraintCount columns, or (0) as many as fit the width.
// Children always take the cell's size; the block of cells is aligned by childAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int constraintCount = 0;

    GridLayoutGroup() : LayoutGroup("UpperLeft") {}

    void SetLayout(RectTransform& self) override;
    LayoutSizes Measure(const RectTransform& self, int axis) const override;

    template <class V>
    void Visit(V& v) {
        v("padding", padding);
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("childAlignment", childAlignment);
        v("constraintCount", constraintCount);
    }

private:
    int Columns(Vec2 ownSize, int children) const;
};

// Tells the group above what this object wants. A negative value (the default) leaves that one to the
// object: its own group's measure, or its size when the group does not control it.
class LayoutElement : public Component {
public:
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    bool ignoreLayout = false;  // the group leaves this object where it is and makes no room for it

    template <class V>
    void Visit(V& v) {
        v("minWidth", minWidth);
        v("minHeight", minHeight);
        v("preferredWidth", preferredWidth);
        v("preferredHeight", preferredHeight);
        v("flexibleWidth", flexibleWidth);
        v("flexibleHeight", flexibleHeight);
        v("ignoreLayout", ignoreLayout);
    }
};

// Sizes its own rectangle to what its layout group (or LayoutElement) prefers, per axis: "PreferredSize", or
// "Unconstrained" to leave that axis alone. It grows and shrinks about the pivot: a scroll view's content
// with its pivot on the top edge grows downwards.
class ContentSizeFitter : public Component {
public:
    static constexpr const char* kUnconstrained = "Unconstrained";
    static constexpr const char* kPreferredSize = "PreferredSize";

    std::string horizontalFit = kUnconstrained;
    std::string verticalFit = kUnconstrained;

    void OnEnable() override;
    void OnDisable() override;

    bool Fits(int axis) const { return (axis == 0 ? horizontalFit : verticalFit) == kPreferredSize; }
    void SetLayout(RectTransform& self) const;

    template <class V>
    void Visit(V& v) {
        v("horizontalFit", horizontalFit);
        v("verticalFit", verticalFit);
    }
};

// What a child asks of the group above (whose own size is `parentSize`) along an axis: from its
// LayoutElement and its own group when `controlled`, else its current extent (its size times its local
// scale).
LayoutSizes ChildLayoutSizes(const RectTransform& child, Vec2 parentSize, int axis, bool controlled);

}  // namespace Engine

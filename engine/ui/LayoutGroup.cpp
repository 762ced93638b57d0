/*
 * Arranges child rectangles in a row, a column or a grid, and fits an object to what its layout
 * group asks for. Measure reports the sizes wanted along one axis and moves nothing; SetLayout
 * divides the group's current rectangle and hands each child to Place, which writes its anchors,
 * size and position. Measuring recurses through ChildLayoutSizes when a child is a group itself.
 * SetLayout trusts the rectangle it finds, so whatever resizes a group has to run before it. Axis
 * 0 is horizontal and axis 1 vertical.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(HorizontalLayoutGroup);
APIARY_REGISTER_COMPONENT(VerticalLayoutGroup);
APIARY_REGISTER_COMPONENT(GridLayoutGroup);
APIARY_REGISTER_COMPONENT(LayoutElement);
APIARY_REGISTER_COMPONENT(ContentSizeFitter);

namespace {

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Returns the first enabled T that is not being destroyed, or null. The dynamic_cast lets a search
// for LayoutGroup find any kind of group, and a disabled component does not hide an enabled one
// after it.
template <class T>
const T* Enabled(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (auto* t = dynamic_cast<const T*>(c.get()); t && t->enabled() && !t->destroying())
            return t;
    }
    return nullptr;
}

float PaddingAlong(const LayoutPadding& p, int axis) {
    return axis == 0 ? p.left + p.right : p.top + p.bottom;
}

// The padding before the first child along an axis: from the left, or from the top.
float PaddingBefore(const LayoutPadding& p, int axis) {
    return axis == 0 ? p.left : p.top;
}

}  // namespace

// Gives the shares of spare room to leave to the left of and above the content: "LowerRight" is
// (1, 1), "UpperCenter" is (0.5, 0). A part it does not know counts as upper or left.
Vec2 AlignmentFractions(const std::string& alignment) {
    Vec2 f{0, 0};
    if (alignment.starts_with("Middle"))
        f.y = 0.5f;
    else if (alignment.starts_with("Lower"))
        f.y = 1;
    if (alignment.ends_with("Center"))
        f.x = 0.5f;
    else if (alignment.ends_with("Right"))
        f.x = 1;
    return f;
}

// Gives a child's sizes along one axis as the room it covers in its parent. A controlled child's
// own rectangle is not consulted, since the group is about to overwrite it.
LayoutSizes ChildLayoutSizes(const RectTransform& child, Vec2 parentSize, int axis, bool controlled) {
    const GameObject& object = child.gameObject();
    const float scale = std::fabs(Axis(child.transform().localScale().xy(), axis));
    LayoutSizes s;
    const LayoutGroup* group = Enabled<LayoutGroup>(object);
    const ContentSizeFitter* fitter = Enabled<ContentSizeFitter>(object);
    if (controlled || (group && fitter && fitter->Fits(axis))) {
        // A child that sizes itself to its group is as large as the group will make it.
        if (group)
            s = group->Measure(child, axis);
    } else {
        s.min = s.preferred = Axis(child.SizeIn(parentSize), axis);
    }
    if (const LayoutElement* e = Enabled<LayoutElement>(object)) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // A negative value means not set, so 0 is a real override.
        if (min >= 0)
            s.min = min;
        if (preferred >= 0 && controlled)
            s.preferred = preferred;
        if (flexible >= 0)
            s.flexible = flexible;
    }
    // The minimum wins over a smaller preferred size: 120 against 80 gives 120.
    s.preferred = std::max(s.preferred, s.min);
    // A child 100 wide at scale -0.5 covers 50. The flexible size is a weight, not a length, so it
    // is not scaled.
    s.min *= scale;
    s.preferred *= scale;
    return s;
}

void LayoutGroup::OnEnable() {
    LayoutSystem::Of(world()).Add(*this);
}

void LayoutGroup::OnDisable() {
    LayoutSystem::Leave(*this);
}

void ContentSizeFitter::OnEnable() {
    LayoutSystem::Of(world()).Add(*this);
}

void ContentSizeFitter::OnDisable() {
    LayoutSystem::Leave(*this);
}

// Lists the children to arrange, in hierarchy order. One that is left out takes no slot and no
// spacing.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf() || child->destroying())
            continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr)
            continue;
        if (const LayoutElement* e = Enabled<LayoutElement>(*child); e && e->ignoreLayout)
            continue;
        out.push_back(rect);
    }
    return out;
}

// Puts the child's upper-left corner at offset from the parent's, y growing downward, covering
// extent in the parent's units.
void LayoutGroup::Place(RectTransform& child, Vec2 parentSize, Vec2 offset, Vec2 extent, bool controlWidth,
                        bool controlHeight) {
    const Vec2 scale = child.transform().localScale().xy();
    // Read before the anchors change, because the size of a stretched child depends on them.
    const Vec2 own = child.SizeIn(parentSize);  // kept on the axes the group leaves alone
    child.SetAnchor({0, 1});
    const auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    // The size is stored before scaling, so the extent is divided by the scale; a scale of 0 gives
    // size 0.
    child.size = {controlWidth ? divide(extent.x, std::fabs(scale.x)) : own.x,
                  controlHeight ? divide(extent.y, std::fabs(scale.y)) : own.y};
    // Offset (10, 20), extent (100, 40) and a centred pivot give (60, -40). The y is negated
    // because positions grow upward from the top edge.
    child.SetAnchoredPosition(
        {offset.x + child.pivot.x * extent.x, -(offset.y + (1 - child.pivot.y) * extent.y)});
}

// Sizes add up along the row, while across it the largest child decides. Children of 100 and 60
// with spacing 10 and padding 5 at each end prefer 180 along the row.
LayoutSizes HorizontalOrVerticalLayoutGroup::Measure(const RectTransform& self, int axis) const {
    const int along = vertical_ ? 1 : 0;
    LayoutSizes total;
    const std::vector<RectTransform*> children = LayoutChildren();
    const Vec2 own = children.empty() ? Vec2{} : self.rectSize();
    for (const RectTransform* child : children) {
        const LayoutSizes s = ChildLayoutSizes(*child, own, axis, Controls(axis));
        // Expanding gives each child a weight of at least 1, so children with no flexible size
        // share the spare room equally.
        const float flexible = Expands(axis) ? std::max(s.flexible, 1.0f) : s.flexible;
        if (axis == along) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, flexible);
        }
    }
    // Without this check an empty group would wrap the unsigned size() - 1 around to a huge count.
    if (axis == along && children.size() > 1) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += PaddingAlong(padding, axis);
    total.preferred += PaddingAlong(padding, axis);
    return total;
}

// Collects what each child wants, settles the sizes along the row from the spare or lacking room,
// then places the children one after another with a cursor.
void HorizontalOrVerticalLayoutGroup::SetLayout(RectTransform& self) {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty())
        return;
    const int along = vertical_ ? 1 : 0;
    const int across = 1 - along;
    const Vec2 own = self.rectSize();
    const Vec2 align = AlignmentFractions(childAlignment);

    struct Slot {
        LayoutSizes along, across;
        float size = 0;  // along the row
        float room = 0;  // the share of the row it stands in
        float flexible = 0;
    };
    std::vector<Slot> slots(children.size());
    float preferred = 0;
    float minimum = 0;
    float flexible = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Slot& s = slots[i];
        s.along = ChildLayoutSizes(*children[i], own, along, Controls(along));
        s.across = ChildLayoutSizes(*children[i], own, across, Controls(across));
        s.size = s.along.preferred;
        s.flexible = Expands(along) ? std::max(s.along.flexible, 1.0f) : s.along.flexible;
        preferred += s.along.preferred;
        minimum += s.along.min;
        flexible += s.flexible;
    }
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    const float inner = Axis(own, along) - PaddingAlong(padding, along);
    float extra = inner - gaps - preferred;
    // Requiring preferred > minimum also keeps the division below from being by zero.
    if (extra < 0 && Controls(along) && preferred > minimum) {
        // Too little room: controlled children give up their preferred sizes toward their minimums.
        const float t = Clamp01((inner - gaps - minimum) / (preferred - minimum));
        // Minimums of 50 and 50, preferred sizes of 100 and 150 and 175 to share give t = 75 / 150
        // = 0.5, so 75 and 100. With less room than the minimums t is 0 and the row overflows.
        for (Slot& s : slots) s.size = s.along.min + (s.along.preferred - s.along.min) * t;
        extra = 0;
    }
    for (Slot& s : slots) s.room = s.size;
    if (extra > 0 && flexible > 0) {
        for (Slot& s : slots) {
            // An extra 90 over weights 1 and 2 adds 30 and 60. A child that is not controlled
            // keeps its size and is aligned inside its larger room.
            s.room += extra * s.flexible / flexible;
            if (Controls(along))
                s.size = s.room;
        }
        // The slots hold all the spare room now, so the cursor must not shift the row by it again.
        extra = 0;
    }

    const float alignAlong = along == 0 ? align.x : align.y;
    const float alignAcross = across == 0 ? align.x : align.y;
    const float innerAcross = Axis(own, across) - PaddingAlong(padding, across);
    // Room nobody claimed is split by the alignment. The max keeps an overflowing row starting at
    // its padding.
    float cursor = PaddingBefore(padding, along) + std::max(extra, 0.0f) * alignAlong;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Slot& s = slots[i];
        float sizeAcross = s.across.preferred;
        if (Controls(across)) {
            const bool fill = Expands(across) || s.across.flexible > 0;
            // The size is capped to the room inside the padding, but the minimum wins: 80 of room
            // and a minimum of 100 give 100.
            sizeAcross =
                std::max(s.across.min, std::min(innerAcross, fill ? innerAcross : s.across.preferred));
        }
        const float at = cursor + (s.room - s.size) * alignAlong;
        const float side = PaddingBefore(padding, across) + (innerAcross - sizeAcross) * alignAcross;
        Vec2 offset, extent;
        (along == 0 ? offset.x : offset.y) = at;
        (along == 0 ? offset.y : offset.x) = side;
        (along == 0 ? extent.x : extent.y) = s.size;
        (along == 0 ? extent.y : extent.x) = sizeAcross;
        Place(*children[i], own, offset, extent, childControlWidth, childControlHeight);
        cursor += s.room + spacing;
    }
}

// A positive constraintCount fixes the columns, up to the number of children. The result is at
// least 1, so callers can divide by it.
int GridLayoutGroup::Columns(Vec2 ownSize, int children) const {
    if (children <= 0)
        return 1;
    if (constraintCount > 0)
        return std::min(constraintCount, children);
    const float inner = ownSize.x - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    // The last column needs no gap after it, so one spacing is added first: 320 of room, cells of
    // 100 and spacing 10 give 330 / 110 = 3.
    const int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step)) : children;
    return std::clamp(fit, 1, children);
}

LayoutSizes GridLayoutGroup::Measure(const RectTransform& self, int axis) const {
    const int n = static_cast<int>(LayoutChildren().size());
    const int columns = Columns(self.rectSize(), n);
    // Rows are rounded up: 7 children in 3 columns take 9 / 3 = 3.
    const int count = axis == 0 ? columns : (n + columns - 1) / columns;
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float gap = axis == 0 ? spacing.x : spacing.y;
    LayoutSizes s;
    s.preferred = PaddingAlong(padding, axis) + (count > 0 ? count * cell + (count - 1) * gap : 0);
    // With free columns the grid can narrow to a single one, so its minimum width is one cell.
    s.min =
        axis == 0 && constraintCount <= 0 ? PaddingAlong(padding, axis) + (n > 0 ? cell : 0) : s.preferred;
    return s;
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty())
        return;
    const int n = static_cast<int>(children.size());
    const Vec2 own = self.rectSize();
    const int columns = Columns(own, n);
    const int rows = (n + columns - 1) / columns;
    const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x,
                     rows * cellSize.y + (rows - 1) * spacing.y};
    const Vec2 align = AlignmentFractions(childAlignment);
    // The block is aligned as a whole, so a short last row starts at the same left edge as the
    // others.
    const Vec2 start{padding.left + (own.x - padding.left - padding.right - block.x) * align.x,
                     padding.top + (own.y - padding.top - padding.bottom - block.y) * align.y};
    for (int i = 0; i < n; ++i) {
        // Cells fill row by row: with 3 columns, index 4 lands in column 1 of row 1.
        const Vec2 offset{start.x + static_cast<float>(i % columns) * (cellSize.x + spacing.x),
                          start.y + static_cast<float>(i / columns) * (cellSize.y + spacing.y)};
        Place(*children[static_cast<std::size_t>(i)], own, offset, cellSize, true, true);
    }
}

void ContentSizeFitter::SetLayout(RectTransform& self) const {
    const LayoutGroup* group = Enabled<LayoutGroup>(gameObject());
    const LayoutElement* element = Enabled<LayoutElement>(gameObject());
    // Width comes first, because a grid's height depends on the columns its new width holds.
    for (int axis = 0; axis < 2; ++axis) {
        if (!Fits(axis))
            continue;
        // Stays at -1 when neither a group nor an authored size speaks for this axis, and the
        // rectangle is then left alone.
        float preferred = -1;
        if (group)
            preferred = group->Measure(self, axis).preferred;
        if (element) {
            const float authored = axis == 0 ? element->preferredWidth : element->preferredHeight;
            // An authored size, 0 included, replaces the measured one.
            if (authored >= 0)
                preferred = authored;
        }
        if (preferred >= 0)
            self.SetSizeWithCurrentAnchors(axis, preferred);
    }
}

}  // namespace Engine

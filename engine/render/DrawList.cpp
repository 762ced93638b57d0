/*
 * Turns the world's present state into one flat list of draw items, ordered back to front, with
 * screen positions and final alphas. Collect runs the layout first because the canvas part reads
 * finished rectangles, then appends sprites and after them canvases, which is what puts the
 * canvases on top. Sprites are gathered and sorted as one group, while each canvas that sorts on
 * its own is walked as a tree, with the mask rectangle handed down from parent to child.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Checks the object and each ancestor, so a child disappears as soon as anything above it is
// marked for destruction. The canvas walk needs this only for its starting object, as it tests
// each object it enters on the way down.
bool Doomed(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o->destroying())
            return true;
    }
    return false;
}

bool Visible(const Component& c) {
    return c.isActiveAndEnabled() && !c.destroying();
}

// True when a rectangle turned about its pivot can reach the screen; a cheap test on the circle around it.
bool MayTouchScreen(const Rect& r, Vec2 pivotPoint, const Rect& screen) {
    // The diagonal is the farthest a corner can be from a pivot inside the rectangle, whatever the
    // turn. It errs towards keeping: a 40 x 10 sprite gets a reach of about 41.2, though its
    // corners are only about 20.6 from a central pivot.
    const float reach = std::hypot(r.width, r.height);
    return pivotPoint.x + reach >= screen.x && pivotPoint.x - reach <= screen.x + screen.width &&
           pivotPoint.y + reach >= screen.y && pivotPoint.y - reach <= screen.y + screen.height;
}

void CollectSprites(World& world, std::vector<DrawItem>& out) {
    const Camera* camera = Camera::main(world);
    if (camera == nullptr)
        return;
    const float ppu = camera->pixelsPerUnit();
    if (ppu <= 0)
        return;
    const Rect screen = Screen::Of(world).rect();
    const float cameraRotation = camera->transform().rotation();

    struct Entry {
        const SpriteRenderer* renderer;
        float z;
    };
    std::vector<Entry> entries;
    for (const SpriteRenderer* r : world.FindObjectsOfType<SpriteRenderer>()) {
        if (!Visible(*r) || Doomed(r->gameObject()) || r->color.a <= 0)
            continue;
        entries.push_back({r, r->transform().position().z});
    }
    // The camera looks along +z, so a larger z is farther away and goes first among equal orders.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& l, const Entry& r) {
        if (l.renderer->sortingOrder != r.renderer->sortingOrder)
            return l.renderer->sortingOrder < r.renderer->sortingOrder;
        return l.z > r.z;
    });

    for (const Entry& e : entries) {
        const SpriteRenderer& r = *e.renderer;
        const Sprite* sprite = r.sprite.Get();
        if (sprite == nullptr)
            continue;  // nothing to size it by: its bounds are empty too
        const Transform& t = r.transform();
        const Vec3 scale = t.lossyScale();
        const Vec2 size = sprite->WorldSize();
        // Size uses the absolute scale, and a negative sign becomes a flip further down. A sprite
        // of 0.2 x 0.1 units scaled by 2 and -1, at 100 pixels per unit, comes out 40 x 10 and
        // flipped in y.
        const float w = size.x * std::fabs(scale.x) * ppu;
        const float h = size.y * std::fabs(scale.y) * ppu;
        if (w <= 0 || h <= 0)
            continue;
        const Vec2 pivotPoint = camera->WorldToScreenPoint(t.position()).xy();
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        item.pivot = sprite->pivot;
        // Steps back from the pivot to the lower-left corner: a pivot at x 100 with fraction 0.5
        // and width 40 puts the left edge at 80.
        item.rect = {pivotPoint.x - item.pivot.x * w, pivotPoint.y - item.pivot.y * h, w, h};
        if (!MayTouchScreen(item.rect, pivotPoint, screen))
            continue;
        // Turning the camera turns the picture the other way, so an object at 30 degrees under a
        // camera at 10 shows at 20.
        item.rotation = t.rotation() - cameraRotation;
        // Two mirrorings cancel out: flipX on an object with a negative x scale shows the picture
        // unflipped.
        item.flipX = r.flipX != (scale.x < 0);
        item.flipY = scale.y < 0;
        item.sprite = sprite;
        item.spriteName = r.sprite.name;
        item.color = r.color;
        out.push_back(std::move(item));
    }
}

void AddGraphics(const GameObject& object, const std::optional<Rect>& clip, std::vector<DrawItem>& out) {
    const RectTransform* rectTransform = object.GetComponent<RectTransform>();
    if (rectTransform == nullptr)
        return;
    // Remembers where this object's items start, so that the clipping at the end leaves earlier
    // objects' items alone.
    const std::size_t first = out.size();
    for (const auto& c : object.components()) {
        if (!Visible(*c))
            continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            const float alpha = image->EffectiveAlpha();
            const float fill = Clamp01(image->fillAmount);
            if (alpha <= 0 || fill <= 0)
                continue;
            DrawItem item;
            item.kind = DrawItem::Kind::Image;
            item.rect = rectTransform->screenRect();
            item.sprite = image->sprite.Get();
            item.spriteName = image->sprite.name;
            item.color = image->color;
            // The effective alpha already contains the image's own, so it replaces the value
            // instead of multiplying it: 0.8 under a group of 0.5 must give 0.4, not 0.32.
            item.color.a = alpha;
            item.fillAmount = fill;
            item.pivot = rectTransform->pivot;
            item.imageType = image->type;
            item.preserveAspect = image->preserveAspect;
            // Left and right follow the x scale, top and bottom the y scale: a left border of 8
            // under an x scale of 2 takes 16 pixels.
            if (item.sprite != nullptr && image->type == Image::Type::Sliced) {
                const Vec2 scale = rectTransform->scale();
                const SpriteBorder& b = item.sprite->border;
                item.border = {b.left * std::fabs(scale.x), b.right * std::fabs(scale.x),
                               b.top * std::fabs(scale.y), b.bottom * std::fabs(scale.y)};
            }
            out.push_back(std::move(item));
        } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            const float groups = CanvasGroup::EffectiveAlpha(object);
            if (text->color.a * groups <= 0 || text->text.empty())
                continue;
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            item.rect = rectTransform->screenRect();
            item.color = text->color;
            item.color.a *= groups;
            // The runs already carry the text's own alpha; the groups above come on top.
            item.runs = text->runs();
            for (auto& run : item.runs) run.color.a *= groups;
            item.font = text->font;
            // A font has one size, so the y scale alone decides it: 20 under a scale of 2 becomes
            // 40. The minimum size, outline width and shadow offset take the same factor to stay
            // in proportion to the letters.
            const float scale = std::fabs(rectTransform->scale().y);
            item.fontSize = static_cast<float>(text->fontSize) * scale;
            if (item.runs.empty() || item.fontSize <= 0)
                continue;
            item.alignment = text->alignment;
            item.wrap = text->wrap;
            item.bestFit = text->bestFit;
            item.minFontSize = static_cast<float>(text->minFontSize) * scale;
            // Outline and shadow fade with the text as well as with its groups: an opaque outline
            // on text of 0.5 in a group of 0.5 ends at 0.25.
            const float alpha = text->color.a * groups;
            item.outlineColor = text->outlineColor;
            item.outlineColor.a *= alpha;
            item.outlineWidth = text->outlineWidth * scale;
            item.shadowColor = text->shadowColor;
            item.shadowColor.a *= alpha;
            item.shadowOffset = text->shadowOffset * scale;
            out.push_back(std::move(item));
        }
    }
    // Cut to the masks above: what lies wholly outside is not drawn at all.
    if (clip) {
        out.erase(
            std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                           [&](const DrawItem& item) { return !RectMask2D::Overlaps(item.rect, clip); }),
            out.end());
        // What remains may still stick out of the mask, so each item carries the rectangle along
        // for the drawing itself.
        for (std::size_t i = first; i < out.size(); ++i) out[i].clip = clip;
    }
}

void CollectCanvasTree(const GameObject& object, bool root, std::optional<Rect> clip,
                       std::vector<DrawItem>& out) {
    if (!object.activeInHierarchy() || object.destroying())
        return;
    // The starting canvas is exempt: CollectCanvases has already checked it, and its own
    // overrideSorting would otherwise end the walk at once.
    if (!root) {
        // A disabled canvas shows nothing; one that sorts on its own is taken in its own turn.
        if (const auto* canvas = object.GetComponent<Canvas>();
            canvas && (!canvas->enabled() || canvas->overrideSorting))
            return;
    }
    // A branch faded out completely shows nothing, whatever lies below.
    if (CanvasGroup::EffectiveAlpha(object) <= 0)
        return;
    // An object's own graphics are cut by the clip from above only. Its own mask comes in on the
    // next line and so applies to its children.
    AddGraphics(object, clip, out);
    clip = RectMask2D::Clip(object, clip);
    if (clip && (clip->width <= 0 || clip->height <= 0))
        return;  // a mask with no area shows nothing below it
    // Children follow their parent in the list and are drawn over it. The clip is passed by value,
    // so a mask in one branch does not reach its siblings.
    for (const auto& child : object.children()) CollectCanvasTree(*child, false, clip, out);
}

void CollectCanvases(World& world, std::vector<DrawItem>& out) {
    const bool seen = Camera::main(world) != nullptr;
    std::vector<const Canvas*> canvases;
    for (const Canvas* c : world.FindObjectsOfType<Canvas>()) {
        // A nested canvas with its own sorting starts a walk that never passes its ancestors, so a
        // disabled root canvas or a doomed ancestor has to be caught here. World-space canvases
        // also need a main camera; overlays do not.
        if (c->enabled() && c->sortsOnItsOwn() && Canvas::RootOf(c->gameObject())->enabled() && !Doomed(c->gameObject()) && (seen || !c->isWorldSpace()))
            canvases.push_back(c);
    }
    // World-space canvases lie in the world, under every overlay; each kind by its sorting order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* l, const Canvas* r) {
        if (l->isWorldSpace() != r->isWorldSpace())
            return l->isWorldSpace();
        return l->sortingOrder < r->sortingOrder;
    });
    for (const Canvas* c : canvases) CollectCanvasTree(c->gameObject(), true, std::nullopt, out);
}

}  // namespace

DrawList DrawList::Collect(World& world) {
    LayoutSystem::Of(world).Run();
    DrawList list;
    CollectSprites(world, list.items);
    CollectCanvases(world, list.items);
    return list;
}

}  // namespace Engine

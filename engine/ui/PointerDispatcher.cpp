#include "engine/ui/PointerDispatcher.h"

#include <algorithm>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

bool LetsTapsThrough(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->destroying() || !c->enabled())
            continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !g->blocksRaycasts)
            return true;
    }
    return false;
}

bool IsTargetAt(const GameObject& object, Vec2 point, const std::optional<Rect>& clip) {
    if (clip && !clip->Contains(point))
        return false;
    bool target = false;
    for (const auto& c : object.components()) {
        if (c->destroying() || !c->enabled())
            continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) {
            target = true;
            break;
        }
    }
    if (!target)
        return false;
    const auto* rect = object.GetComponent<RectTransform>();
    return rect != nullptr && rect->Contains(point);
}

// Hierarchy order is drawing order, so the last target found is the topmost.
void FindTopmost(const GameObject& object, Vec2 point, bool root, std::optional<Rect> clip,
                 const GameObject*& best) {
    if (!object.activeInHierarchy() || object.destroying())
        return;
    if (!root) {
        // A disabled canvas shows nothing; one that sorts on its own is taken in its own turn.
        if (const auto* canvas = object.GetComponent<Canvas>();
            canvas && (!canvas->enabled() || canvas->overrideSorting))
            return;
    }
    if (LetsTapsThrough(object))
        return;
    if (IsTargetAt(object, point, clip))
        best = &object;
    clip = RectMask2D::Clip(object, clip);
    if (clip && !clip->Contains(point))
        return;  // nothing below a mask is hit outside it
    for (const auto& child : object.children()) FindTopmost(*child, point, false, clip, best);
}

bool HasPointerHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled() || c->destroying())
            continue;
        if (dynamic_cast<const PointerHandler*>(c.get()) != nullptr)
            return true;
    }
    return false;
}

GameObject* ReceiverFor(GameObject* hit) {
    for (GameObject* o = hit; o != nullptr; o = o->parent()) {
        if (HasPointerHandler(*o))
            return o;
    }
    return hit;
}

// The nearest active and enabled component of type H from `hit` up through its parents.
template <class H>
Component* NearestHandler(GameObject* hit) {
    for (GameObject* o = hit; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->isActiveAndEnabled() && !c->destroying() && dynamic_cast<H*>(c.get()) != nullptr)
                return c.get();
        }
    }
    return nullptr;
}

template <class H, class F>
void CallHandler(const Ref<Component>& target, F&& call) {
    Component* c = target.Get();
    if (c == nullptr || !c->isActiveAndEnabled() || c->destroying() || c->gameObject().doomed())
        return;
    call(*dynamic_cast<H*>(c));
}

template <class F>
void CallComponents(const Ref<GameObject>& target, F&& call) {
    GameObject* object = target.Get();
    if (object == nullptr || !object->activeInHierarchy() || object->doomed())
        return;
    std::vector<Ref<Component>> components;
    components.reserve(object->components().size());
    for (const auto& c : object->components()) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c == nullptr || !c->isActiveAndEnabled() || c->destroying())
            continue;
        call(*c);
    }
}

}  // namespace

PointerDispatcher::PointerDispatcher(World& world) : world_(world) {
    world.System<Input>();  // made first, so it reads the frame's events before the dispatch
}

const std::vector<Canvas*>& PointerDispatcher::Canvases() const {
    if (canvasesVersion_ != world_.treeVersion()) {
        canvases_ = world_.FindObjectsOfType<Canvas>();
        canvasesVersion_ = world_.treeVersion();
    }
    return canvases_;
}

GameObject* PointerDispatcher::RaycastUI(Vec2 screenPoint) const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvases()) {
        if (c->enabled() && c->sortsOnItsOwn() && Canvas::RootOf(c->gameObject())->enabled() && !c->gameObject().doomed())
            canvases.push_back(c);
    }
    // Overlay canvases lie above world-space ones; then the later in hierarchy order first, then the higher
    // sorting order first, keeping that among equals.
    std::reverse(canvases.begin(), canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* l, const Canvas* r) {
        if (l->isWorldSpace() != r->isWorldSpace())
            return r->isWorldSpace();
        return l->sortingOrder > r->sortingOrder;
    });
    // Looked up once: the search runs over the whole scene, and a zone has a world-space canvas per building.
    std::optional<bool> seen;
    for (const Canvas* c : canvases) {
        if (c->isWorldSpace() && !seen)
            seen = Camera::main(world_) != nullptr;
        if (c->isWorldSpace() && !*seen)
            continue;  // not seen, so not hit
        const GameObject* best = nullptr;
        FindTopmost(c->gameObject(), screenPoint, true, std::nullopt, best);
        if (best != nullptr)
            return const_cast<GameObject*>(best);
    }
    return nullptr;
}

GameObject* PointerDispatcher::RaycastWorld(Vec2 screenPoint) const {
    const Camera* camera = Camera::main(world_);
    if (camera == nullptr)
        return nullptr;
    const Vec2 point = camera->ScreenToWorldPoint(Vec3{screenPoint.x, screenPoint.y, 0}).xy();
    Collider2D* collider = Physics2D::OverlapPoint(world_, point);
    return collider ? &collider->gameObject() : nullptr;
}

PointerDispatcher::Hit PointerDispatcher::Raycast(Vec2 screenPoint) const {
    Hit hit;
    GameObject* object = RaycastUI(screenPoint);
    hit.overUI = object != nullptr;
    if (object == nullptr)
        object = RaycastWorld(screenPoint);
    hit.object = object;
    hit.receiver = ReceiverFor(object);
    return hit;
}

GameObject* PointerDispatcher::ReceiverAt(Vec2 screenPoint) const {
    return Raycast(screenPoint).receiver.Get();
}

bool PointerDispatcher::IsPointerOverUI(int pointerId) const {
    for (const FrameResult& r : frame_) {
        if (r.id == pointerId)
            return r.overUI;
    }
    return false;
}

PointerDispatcher::PointerState& PointerDispatcher::State(int id) {
    for (auto& s : pointers_) {
        if (s.id == id)
            return s;
    }
    PointerState state;
    state.id = id;
    pointers_.push_back(state);
    return pointers_.back();
}

PointerEvent PointerDispatcher::MakeEvent(const PointerState& state, Vec2 position, const Hit& hit) const {
    PointerEvent e;
    e.pointerId = state.id;
    e.position = position;
    e.pressPosition = state.pressed ? state.pressPosition : position;
    e.delta = state.seen ? position - state.lastPosition : Vec2{};
    if (const Camera* camera = Camera::main(world_)) {
        e.worldPosition = camera->ScreenToWorldPoint(Vec3{position.x, position.y, 0}).xy();
    }
    e.pointerPress = state.press;
    e.hit = hit.object;
    return e;
}

void PointerDispatcher::Process(PointerState& state, Vec2 position, bool down, bool up, bool gone,
                                bool canceled) {
    // A pointer resting where it was, with nothing pressed and the tree as it was, finds what it found: a
    // mouse left over the window (and the headless runs' taps) would otherwise search the whole user
    // interface every frame. What moves under a resting pointer is met when it moves or presses again.
    const bool resting = state.seen && position == state.lastPosition && !down && !up && !gone && !canceled &&
                         !state.pressed && !state.dragging && state.lastTree == world_.treeVersion();
    const Hit hit = resting ? state.lastHit : Raycast(position);
    state.lastHit = hit;
    state.lastTree = world_.treeVersion();
    frame_.push_back({state.id, hit.overUI});
    // `state` lives in pointers_, which the hooks never touch, so the reference holds throughout.
    const auto send = [&](const Ref<GameObject>& target, void (Component::*hook)(const PointerEvent&)) {
        const PointerEvent e = MakeEvent(state, position, hit);
        CallComponents(target, [&](Component& c) { (c.*hook)(e); });
    };
    const auto drag = [&](void (DragHandler::*hook)(const PointerEvent&)) {
        const PointerEvent e = MakeEvent(state, position, hit);
        CallHandler<DragHandler>(state.drag, [&](DragHandler& h) { (h.*hook)(e); });
    };
    const auto endDrag = [&] {
        if (!state.dragging)
            return;
        drag(&DragHandler::OnEndDrag);
        state.dragging = false;
        state.drag.Reset();
    };

    if (state.over && state.over != hit.receiver) {
        const Ref<GameObject> left = state.over;
        state.over = hit.receiver;
        send(left, &Component::OnPointerExit);
    }
    state.over = hit.receiver;

    if (down) {
        if (state.pressed) {
            // The release of an earlier press never came: close it without a click.
            endDrag();
            const Ref<GameObject> old = state.press;
            send(old, &Component::OnPointerUp);
        }
        state.pressed = true;
        state.pressPosition = position;
        state.pressHit = hit.object;
        state.press = hit.receiver;
        send(state.press, &Component::OnPointerDown);
    } else if (state.pressed && !state.dragging &&
               (position - state.pressPosition).Length() >= kDragThreshold) {
        if (Component* handler = NearestHandler<DragHandler>(state.pressHit.Get())) {
            // A drag takes over the press: what was pressed is let go without a click.
            state.dragging = true;
            state.drag = Ref<Component>(handler);
            const Ref<GameObject> pressed = state.press;
            state.press.Reset();
            send(pressed, &Component::OnPointerUp);
            drag(&DragHandler::OnBeginDrag);
            drag(&DragHandler::OnDrag);
        }
    } else if (state.dragging && position != state.lastPosition) {
        drag(&DragHandler::OnDrag);
    }
    if (up && state.pressed) {
        endDrag();
        const Ref<GameObject> pressed = state.press;
        send(pressed, &Component::OnPointerUp);
        if (!canceled && pressed && pressed == hit.receiver)
            send(pressed, &Component::OnPointerClick);
        state.pressed = false;
        state.press.Reset();
        state.pressHit.Reset();
    }
    if (gone && state.over) {
        const Ref<GameObject> left = state.over;
        state.over.Reset();
        send(left, &Component::OnPointerExit);
    }
    state.lastPosition = position;
    state.seen = true;
}

void PointerDispatcher::Scroll(Vec2 position, Vec2 delta) {
    const Hit hit = Raycast(position);
    Component* handler = NearestHandler<ScrollHandler>(hit.object.Get());
    if (handler == nullptr)
        return;
    PointerEvent e = MakeEvent(State(kMousePointerId), position, hit);
    e.scrollDelta = delta;
    CallHandler<ScrollHandler>(Ref<Component>(handler), [&](ScrollHandler& h) { h.OnScroll(e); });
}

void PointerDispatcher::Step(World& world) {
    frame_.clear();
    const Input& input = world.System<Input>();
    // Hit tests see the layout as it stands after the previous frame's changes; with no pointer there is
    // nothing to test (the draw phase lays out anyway).
    if (input.mousePresent() || !input.touches().empty())
        LayoutSystem::Of(world).Run();
    if (input.mousePresent()) {
        Process(State(kMousePointerId), input.mousePosition(), input.GetMouseButtonDown(Input::kLeftButton),
                input.GetMouseButtonUp(Input::kLeftButton), false, false);
        if (const Vec2 wheel = input.mouseScrollDelta(); wheel.x != 0 || wheel.y != 0)
            Scroll(input.mousePosition(), wheel);
    }
    const std::vector<Touch> touches = input.touches();  // a copy: hooks may inject new events
    for (const Touch& t : touches) {
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        Process(State(t.fingerId), t.position, t.phase == TouchPhase::Began, ended, ended,
                t.phase == TouchPhase::Canceled);
    }
    // Fingers that are gone leave no state behind.
    std::erase_if(pointers_, [&](const PointerState& s) {
        if (s.id == kMousePointerId)
            return false;
        const Touch* t = input.FindTouch(s.id);
        return t == nullptr || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    });
}

}  // namespace Engine

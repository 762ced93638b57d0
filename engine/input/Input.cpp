/*
 * Collects raw touch, mouse, wheel and key events in a queue and turns them into one steady state
 * per frame. The Inject methods at most append to the queue, so no query changes its answer until
 * Step runs. Step first clears what lasts a single frame, then applies events from the front until
 * one has to wait; that one and everything behind it stay queued. The queries read the arrays and
 * the touch list that Apply has filled.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

namespace {

// The slot of a button or key, or null for one we do not track. Works on const and mutable arrays alike.
template <class Array>
auto* SlotAt(Array& slots, int index, int first) {
    // The range is checked on the signed value before the cast, so -1 cannot turn into a huge
    // index. With 8 mouse slots, 7 is the last that gets one and 42 gives null.
    return index >= first && index < static_cast<int>(slots.size()) ? &slots[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

constexpr int kFirstKey = 1;  // Key::Unknown is never tracked

}  // namespace

Input::Input(World& /*world*/) {}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
    switch (phase) {
        case TouchPhase::Began:
            queue_.push_back({Kind::TouchBegan, fingerId, position});
            break;
        case TouchPhase::Moved:
            queue_.push_back({Kind::TouchMoved, fingerId, position});
            break;
        case TouchPhase::Stationary:
            break;  // a finger that did not move is simply not reported
        case TouchPhase::Ended:
            queue_.push_back({Kind::TouchEnded, fingerId, position});
            break;
        case TouchPhase::Canceled:
            queue_.push_back({Kind::TouchCanceled, fingerId, position});
            break;
    }
}

void Input::InjectMouseMove(Vec2 position) {
    queue_.push_back({Kind::MouseMove, 0, position});
}

void Input::InjectMouseButton(int button, bool pressed) {
    queue_.push_back({pressed ? Kind::MouseDown : Kind::MouseUp, button, {}});
}

void Input::InjectMouseButton(int button, bool pressed, Vec2 position) {
    InjectMouseMove(position);
    InjectMouseButton(button, pressed);
}

void Input::InjectWheel(Vec2 delta) {
    queue_.push_back({Kind::Wheel, 0, delta});
}

void Input::InjectKey(Key key, bool pressed) {
    queue_.push_back({pressed ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(key), {}});
}

void Input::Step(World& /*world*/) {
    BeginFrame();
    while (!queue_.empty()) {
        // The event is removed only after it was applied, so a refused one is tried again first in
        // the next frame. It goes through then, because BeginFrame has cleared the flags, ended
        // touches and finger list that can refuse it.
        if (!Apply(queue_.front()))
            break;  // the rest keeps its order for the next frame
        queue_.pop_front();
    }
}

void Input::BeginFrame() {
    // held is left alone: it carries over from frame to frame until a release is applied.
    for (auto& b : mouse_) b.down = b.up = false;
    for (auto& k : keys_) k.down = k.up = false;
    scrollDelta_ = {};
    // Must come before the loop below, which would turn an ended touch into a stationary one that
    // never leaves the list. The remaining touches keep their order.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    fingersChanged_.clear();
}

Touch* Input::FindTouchSlot(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

const Touch* Input::FindTouch(int fingerId) const {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

// True means the event is finished with, which includes one that was ignored. Returning false for
// an ignored event would leave it at the front and block the queue for good.
bool Input::ApplyButton(ButtonState* slot, bool pressed) {
    if (slot == nullptr)
        return true;  // a button or key we do not track
    // Tested before changed(), so a repeated press in the frame of the press is dropped at once
    // instead of holding up the events behind it.
    if (slot->held == pressed)
        return true;  // repeats and unmatched releases change nothing
    if (slot->changed())
        return false;
    slot->held = pressed;
    (pressed ? slot->down : slot->up) = true;
    return true;
}

bool Input::Apply(const RawEvent& e) {
    const auto changedThisFrame = [&](int finger) {
        return std::find(fingersChanged_.begin(), fingersChanged_.end(), finger) != fingersChanged_.end();
    };
    switch (e.kind) {
        case Kind::TouchBegan: {
            if (changedThisFrame(e.code))
                return false;
            // A finger that is still listed lost its end event: the new contact replaces it.
            if (Touch* t = FindTouchSlot(e.code)) {
                *t = Touch{e.code, e.value, {}, TouchPhase::Began};
            } else {
                touches_.push_back(Touch{e.code, e.value, {}, TouchPhase::Began});
            }
            fingersChanged_.push_back(e.code);
            return true;
        }
        case Kind::TouchMoved: {
            Touch* t = FindTouchSlot(e.code);
            if (t == nullptr)
                return true;
            // The ended touch stays listed until the next BeginFrame, so a late move waits, then
            // finds no touch and is dropped.
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
                return false;
            // Adds up over the frame: from (0, 0), moves to (4, 0) and (6, 3) give (4, 0) + (2, 3)
            // = (6, 3). The old position is needed here, so it is overwritten only afterwards.
            t->deltaPosition += e.value - t->position;
            t->position = e.value;
            // A touch that began in this frame stays Began even when it also moves, so readers
            // don't miss its start.
            if (t->phase == TouchPhase::Stationary)
                t->phase = TouchPhase::Moved;
            return true;
        }
        case Kind::TouchEnded:
        case Kind::TouchCanceled: {
            Touch* t = FindTouchSlot(e.code);
            if (t == nullptr)
                return true;
            // Moves are not recorded in fingersChanged_, so a finger may move and end in one
            // frame; it then shows the end phase with the whole movement in its delta.
            if (changedThisFrame(e.code))
                return false;
            t->deltaPosition += e.value - t->position;
            t->position = e.value;
            t->phase = e.kind == Kind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
            fingersChanged_.push_back(e.code);
            return true;
        }
        case Kind::MouseMove:
            mousePresent_ = true;
            mousePosition_ = e.value;
            return true;
        case Kind::MouseDown:
        case Kind::MouseUp:
            mousePresent_ = true;
            return ApplyButton(SlotAt(mouse_, e.code, 0), e.kind == Kind::MouseDown);
        case Kind::Wheel:
            mousePresent_ = true;
            scrollDelta_ += e.value;
            return true;
        case Kind::KeyDown:
        case Kind::KeyUp:
            return ApplyButton(SlotAt(keys_, static_cast<int>(e.code), kFirstKey), e.kind == Kind::KeyDown);
    }
    return true;
}

// An index without a slot reads as false in this and the queries below, so callers need no range
// check of their own.
bool Input::GetMouseButtonDown(int button) const {
    const auto* s = SlotAt(mouse_, button, 0);
    return s && s->down;
}
bool Input::GetMouseButton(int button) const {
    const auto* s = SlotAt(mouse_, button, 0);
    return s && s->held;
}
bool Input::GetMouseButtonUp(int button) const {
    const auto* s = SlotAt(mouse_, button, 0);
    return s && s->up;
}
bool Input::GetKeyDown(Key key) const {
    const auto* s = SlotAt(keys_, static_cast<int>(key), kFirstKey);
    return s && s->down;
}
bool Input::GetKey(Key key) const {
    const auto* s = SlotAt(keys_, static_cast<int>(key), kFirstKey);
    return s && s->held;
}
bool Input::GetKeyUp(Key key) const {
    const auto* s = SlotAt(keys_, static_cast<int>(key), kFirstKey);
    return s && s->up;
}

}  // namespace Engine

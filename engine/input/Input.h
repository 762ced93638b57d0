#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The keys the game and its development shortcuts use; the window maps its own key codes onto these.
// clang-format off
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// Touch, mouse and keyboard state for the current frame (`world.System<Input>()`).
//
// The window (or a test) injects raw events at any time; the next frame's input phase applies them in
// order, and the Get... queries then answer for that whole frame. An event that would change a button, key
// or finger a second time within one frame (a press and release between two frames) waits for the next
// frame, so every press is seen as down in one frame and as up in a later one.
//
// Touches and the mouse are separate: the window must not report one physical touch as both.
class Input : public WorldSystem {
public:
    static constexpr int kMouseButtons = 8;
    static constexpr int kLeftButton = 0;
    static constexpr int kRightButton = 1;
    static constexpr int kMiddleButton = 2;

    explicit Input(World& world);

    FramePhase Phase() const override { return FramePhase::Input; }
    void Step(World& world) override;

    // --- raw events, applied in the next frame's input phase ---
    // Began, Moved, Ended or Canceled; Stationary changes nothing.
    void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
    void InjectMouseMove(Vec2 position);
    void InjectMouseButton(int button, bool pressed);
    // A press or release at a place: the move first, then the button.
    void InjectMouseButton(int button, bool pressed, Vec2 position);
    void InjectWheel(Vec2 delta);
    void InjectKey(Key key, bool pressed);

    // --- state of this frame ---
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseScrollDelta() const { return scrollDelta_; }
    // True once any mouse event has arrived: a headless run or a touch screen has no mouse.
    bool mousePresent() const { return mousePresent_; }

    // Touches in the order their fingers went down. A touch that ended or was cancelled is still listed in
    // the frame it ended and is gone in the next.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;

    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    bool GetKeyUp(Key key) const;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

private:
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        KeyDown,
        KeyUp
    };
    struct RawEvent {
        Kind kind;
        int code = 0;  // finger, button or key
        Vec2 value;    // position or wheel delta
    };
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
        bool changed() const { return down || up; }
    };

    void BeginFrame();
    // False when the event has to wait for the next frame.
    bool Apply(const RawEvent& e);
    Touch* FindTouchSlot(int fingerId);
    bool ApplyButton(ButtonState* slot, bool pressed);

    std::deque<RawEvent> queue_;
    std::array<ButtonState, kMouseButtons> mouse_{};
    std::array<ButtonState, static_cast<std::size_t>(Key::Count)> keys_{};
    std::vector<Touch> touches_;
    std::vector<int> fingersChanged_;  // fingers that began or ended in this frame
    Vec2 mousePosition_;
    Vec2 scrollDelta_;
    bool mousePresent_ = false;
    Screen screen_;
};

}  // namespace Engine

/*
 * Makes tweens, owns those in free play and advances them each frame. A factory wraps a setter or
 * callback in a tween and appends it to running_; Step adds the frame time to each and drives it,
 * then frees the ended ones. Callbacks may make, kill or group tweens while running_ is being
 * walked, so the loops that can run them go by index up to a size taken beforehand, and a released
 * tween leaves a null slot until Compact. Completions asked for in mid-drive wait in deferred_
 * until the outermost drive ends.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

float Mix(float a, float b, float k) {
    return a + (b - a) * k;
}
Vec3 Mix(Vec3 a, Vec3 b, float k) {
    return Vec3::Lerp(a, b, k);
}

// A value read at the start and written every frame.
template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(Tweens& tweens, TweenTime duration, std::function<T()> get, std::function<void(T)> set, T from,
               T to)
        : Tween(tweens, duration, Ease::OutQuad),
          get_(std::move(get)),
          set_(std::move(set)),
          from_(from),
          to_(to) {}

private:
    // Tweens::Float passes no getter and keeps the `from` it was given; for the other factories
    // `from` is a placeholder until this runs.
    void Capture() override {
        if (get_)
            from_ = get_();
    }
    // The ends are written as given, so that a finished tween sits exactly on its end value.
    void Apply(float k) override { set_(k <= 0 ? from_ : (k >= 1 ? to_ : Mix(from_, to_, k))); }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_;
    T to_;
};

// Calling back at each loop end makes a looped delayed call repeat: 3 loops of 0.5 s call at 0.5,
// 1 and 1.5 s.
class CallTween final : public Tween {
public:
    CallTween(Tweens& tweens, TweenTime duration, std::function<void()> callback)
        : Tween(tweens, duration, Ease::Linear), callback_(std::move(callback)) {}

private:
    void OnLoopEnd() override {
        if (callback_) {
            const auto callback = callback_;
            callback();
        }
    }

    std::function<void()> callback_;
};

}  // namespace

Tweens::Tweens(World& /*world*/) {}

Tweens::~Tweens() = default;

// The negated test sends NaN to 0 along with negative times, and the clamp comes before the
// rounding so that llround never sees infinity. 0.25 becomes 250,000.
TweenTime Tweens::ToTime(float seconds) {
    if (!(seconds > 0))
        return 0;
    return std::llround(std::min(static_cast<double>(seconds) * 1e6, static_cast<double>(kMaxTime)));
}

Tween& Tweens::Add(std::unique_ptr<Tween> tween) {
    Tween& ref = *tween;
    running_.push_back(std::move(tween));
    return ref;
}

// The slot is emptied, not erased: a loop over running_ may be on the stack and its indices must
// not shift. Returns null if `tween` is not in this list.
std::unique_ptr<Tween> Tweens::Release(Tween& tween) {
    for (auto& slot : running_) {
        if (slot.get() == &tween)
            return std::move(slot);  // the slot stays null until Compact
    }
    return nullptr;
}

// --- factories ---

// A tween of one Vec3 property of a transform, owned by and aimed at the transform's object.
Tween& Tweens::TransformTween(Transform& transform, Vec3 to, float duration, Vec3 (Transform::*get)() const,
                              void (Transform::*set)(Vec3)) {
    // The lambdas keep a raw pointer. The subject set below stops the tween from using it once the
    // object is gone, even if SetTarget later names another target.
    Transform* t = &transform;
    auto tween = std::make_unique<ValueTween<Vec3>>(
        *this, ToTime(duration), [t, get] { return (t->*get)(); }, [t, set](Vec3 v) { (t->*set)(v); }, Vec3{},
        to);
    tween->SetSubject(transform.gameObject());
    tween->SetTarget(transform.gameObject());
    return Add(std::move(tween));
}

Tween& Tweens::Move(Transform& transform, Vec3 to, float duration) {
    return TransformTween(transform, to, duration, &Transform::position, &Transform::SetPosition);
}

Tween& Tweens::LocalMove(Transform& transform, Vec3 to, float duration) {
    return TransformTween(transform, to, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}

Tween& Tweens::Scale(Transform& transform, Vec3 to, float duration) {
    return TransformTween(transform, to, duration, &Transform::localScale, &Transform::SetLocalScale);
}

Tween& Tweens::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vec3{to, to, to}, duration);
}

Tween& Tweens::Rotate(Transform& transform, float toDegrees, float duration) {
    Transform* t = &transform;
    // Angles blend as plain numbers: from 350 to 10 the halfway value is 180, so the turn goes the
    // long way round.
    auto tween = std::make_unique<ValueTween<float>>(
        *this, ToTime(duration), [t] { return t->rotation(); }, [t](float v) { t->SetRotation(v); }, 0.0f,
        toDegrees);
    tween->SetSubject(transform.gameObject());
    tween->SetTarget(transform.gameObject());
    return Add(std::move(tween));
}

Tween& Tweens::LocalRotate(Transform& transform, float toDegrees, float duration) {
    Transform* t = &transform;
    auto tween = std::make_unique<ValueTween<float>>(
        *this, ToTime(duration), [t] { return t->localRotation(); }, [t](float v) { t->SetLocalRotation(v); },
        0.0f, toDegrees);
    tween->SetSubject(transform.gameObject());
    tween->SetTarget(transform.gameObject());
    return Add(std::move(tween));
}

// `fadable` is held as a raw pointer and only the life of `owner` is watched, so `fadable` must
// live at least as long as `owner`.
Tween& Tweens::Fade(Fadable& fadable, const GameObject& owner, float to, float duration) {
    Fadable* f = &fadable;
    auto tween = std::make_unique<ValueTween<float>>(
        *this, ToTime(duration), [f] { return f->GetAlpha(); }, [f](float a) { f->SetAlpha(a); }, 0.0f, to);
    tween->SetSubject(owner);
    tween->SetTarget(owner);
    return Add(std::move(tween));
}

Tween& Tweens::Fade(Fadable& fadable, const Component& owner, float to, float duration) {
    Fadable* f = &fadable;
    auto tween = std::make_unique<ValueTween<float>>(
        *this, ToTime(duration), [f] { return f->GetAlpha(); }, [f](float a) { f->SetAlpha(a); }, 0.0f, to);
    tween->SetSubject(owner);
    tween->SetTarget(owner);
    return Add(std::move(tween));
}

// Has no target or subject until SetTarget is called: no Kill(target) reaches it and no destroyed
// object stops it. `setter` is called unchecked and must not be empty.
Tween& Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
    return Add(
        std::make_unique<ValueTween<float>>(*this, ToTime(duration), nullptr, std::move(setter), from, to));
}

Tween& Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    return Add(std::make_unique<CallTween>(*this, ToTime(seconds), std::move(callback)));
}

Engine::Sequence& Tweens::Sequence() {
    auto sequence = std::make_unique<Engine::Sequence>(*this, TweenKey{});
    Engine::Sequence& ref = *sequence;
    running_.push_back(std::move(sequence));
    return ref;
}

// --- the frame ---

void Tweens::Step(World& world) {
    // A callback that calls Step would otherwise advance tweens already being moved.
    if (stepping_)
        return;
    const TweenTime dt = ToTime(world.time().deltaTime);
    if (dt > 0) {
        stepping_ = true;
        // Tweens made during this loop are beyond `n` and start next frame.
        const std::size_t n = running_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Tween* t = running_[i].get();
            // Null if a callback put the tween in a sequence; not Running if one killed it earlier
            // in this loop.
            if (t == nullptr || t->state_ != Tween::State::Running)
                continue;
            // At 1/60 s a frame adds 16,667, so a 1 s tween stands at 983,353 after 59 frames and
            // ends in the 60th, at 1,000,020.
            t->elapsed_ = std::min(t->elapsed_ + dt, kMaxTime);
            t->Drive([t] { t->MoveTo(t->elapsed_, true); });
        }
        stepping_ = false;
    }
    Compact();
}

void Tweens::EndDrive() {
    // RunCompletion drives too and comes back here at depth 0; draining_ keeps it from starting a
    // second drain inside the first.
    if (--driveDepth_ > 0 || draining_)
        return;
    // The outermost playhead has returned: complete what was killed while busy, in the order it was asked.
    draining_ = true;
    // The size is read afresh on each turn, since a completion callback may defer more tweens.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        Tween* t = deferred_[i];
        if (t->state_ == Tween::State::CompletePending)
            t->RunCompletion();
    }
    deferred_.clear();
    draining_ = false;
}

void Tweens::Compact() {
    // A tween whose code is on the stack must not be freed under it; a later Step clears it away.
    if (driveDepth_ > 0)
        return;
    // Moved out first: a callback's captures may do anything when they are destroyed.
    std::vector<std::unique_ptr<Tween>> done;
    for (auto& slot : running_) {
        if (slot && !slot->active())
            done.push_back(std::move(slot));
    }
    // Also clears the slots Release left empty. `done` frees its tweens on return, when running_
    // is in order again.
    std::erase(running_, nullptr);
}

void Tweens::OnObjectDestroyed(GameObject& object) {
    // The lifetimes would stop these at their next step; dropping them now frees them with this frame.
    std::vector<const void*> keys{&object};
    // Keys are compared as bare addresses, so each component goes in as the Component pointer that
    // SetTarget(const Component&) stores.
    for (const auto& c : object.components()) keys.push_back(static_cast<const Component*>(c.get()));
    const std::size_t n = running_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = running_[i].get();
        if (t == nullptr)
            continue;
        for (const void* key : keys) t->Drop(key);
    }
}

// --- stopping ---

int Tweens::KillKey(const void* key, bool complete) {
    int count = 0;
    const std::size_t n = running_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Tween* t = running_[i].get())
            count += t->KillTarget(key, complete);
    }
    return count;
}

// Matches the object's own key: tweens tied to one of its components are left alone.
int Tweens::Kill(const GameObject& target, bool complete) {
    return KillKey(&target, complete);
}
int Tweens::Kill(const Component& target, bool complete) {
    return KillKey(&target, complete);
}
// Transform tweens are tied to the object, so this reaches everything else tied to it as well.
int Tweens::Kill(const Transform& target, bool complete) {
    return KillKey(&target.gameObject(), complete);
}

void Tweens::KillAll(bool complete) {
    const std::size_t n = running_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Tween* t = running_[i].get())
            t->Kill(complete);
    }
}

// --- state ---

bool Tweens::Reaches(const Tween& tween, const void* key) const {
    if (!tween.active())
        return false;
    if (tween.Targets(key))
        return !tween.TargetLost();
    // Looks where KillTarget would: steps are searched only when the sequence itself is not tied
    // to `key`.
    if (const auto* s = dynamic_cast<const Engine::Sequence*>(&tween)) {
        for (const auto& step : s->steps_) {
            if (step.tween && Reaches(*step.tween, key))
                return true;
        }
    }
    return false;
}

bool Tweens::IsTweening(const GameObject& target) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&](const auto& t) { return t && Reaches(*t, &target); });
}

bool Tweens::IsTweening(const Component& target) const {
    const void* key = &target;
    return std::any_of(running_.begin(), running_.end(),
                       [&](const auto& t) { return t && Reaches(*t, key); });
}

// A sequence counts once; its steps have left running_.
int Tweens::ActiveCount() const {
    return static_cast<int>(
        std::count_if(running_.begin(), running_.end(), [](const auto& t) { return t && t->active(); }));
}

}  // namespace Engine

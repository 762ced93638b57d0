#include "framework/ui/widgets/TypeWriter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Widgets {
namespace {

constexpr float kMinCharsPerSecond = 1;
constexpr float kMaxCharsPerSecond = 9000;
// The clock is a float: a character due at exactly k intervals must not slip a frame on rounding.
constexpr double kStepTolerance = 1e-3;

// The length in bytes of the UTF-8 sequence at `i`, and how many UTF-16 units it stands for. A byte that
// starts no valid sequence is taken alone, as one unit.
struct Utf8Char {
    std::size_t bytes;
    int units;
};

Utf8Char ReadUtf8(const std::string& s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        length = 2;
    }
    if (length == 1 || i + length > s.size())
        return {1, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return {1, 1};
    }
    return {length, length == 4 ? 2 : 1};
}

}  // namespace

void TypeWriter::WriteText(const std::string& text) {
    text_ = text;
    shownAfterStep_.clear();
    for (std::size_t i = 0; i < text_.size();) {
        const Utf8Char c = ReadUtf8(text_, i);
        if (c.units == 2)
            shownAfterStep_.push_back(i);  // half a surrogate pair shows nothing new
        i += c.bytes;
        shownAfterStep_.push_back(i);
    }
    stepsDone_ = 0;
    startTime_ = world().time().time;
    typing_ = true;
    Show(0);
}

void TypeWriter::Update() {
    if (!typing_)
        return;
    const double rate = std::clamp(charsPerSecond, kMinCharsPerSecond, kMaxCharsPerSecond);
    const double elapsed = world().time().time - startTime_;
    const auto due = static_cast<std::size_t>(std::max(0.0, std::floor(elapsed * rate + kStepTolerance)));
    const std::size_t steps = std::min(due, shownAfterStep_.size());
    if (steps > stepsDone_) {
        stepsDone_ = steps;
        Show(steps);
    }
    if (stepsDone_ == shownAfterStep_.size()) {
        typing_ = false;
        onFinished.Raise();
    }
}

void TypeWriter::Show(std::size_t steps) {
    if (Engine::Text* widget = textWidget.Get())
        widget->text = text_.substr(0, steps == 0 ? 0 : shownAfterStep_[steps - 1]);
}

APIARY_REGISTER_COMPONENT(TypeWriter);

}  // namespace Modules::Framework::UI::Widgets

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"

namespace Modules::Framework::UI::Widgets {

// Writes a text into its text control a character at a time, at charsPerSecond on the game clock.
class TypeWriter : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Text> textWidget;
    float charsPerSecond = 16;  // used within 1..9000
    // Once the whole text stands.
    Engine::Event<> onFinished;

    // Starts typing `text` from an empty control, dropping any typing under way.
    void WriteText(const std::string& text);
    // The text being written (or written last).
    const std::string& text() const { return text_; }
    bool isTyping() const { return typing_; }

    void Update() override;

    template <class V>
    void Visit(V& v) {
        v("textWidget", textWidget);
        v("charsPerSecond", charsPerSecond);
    }

private:
    void Show(std::size_t steps);

    std::string text_;
    // Bytes of text_ that stand after each step. A step is one UTF-16 unit of the text, as the pace is
    // counted; a character beyond the basic plane is two steps and appears whole at the second.
    std::vector<std::size_t> shownAfterStep_;
    std::size_t stepsDone_ = 0;
    double startTime_ = 0;
    bool typing_ = false;
};

}  // namespace Modules::Framework::UI::Widgets

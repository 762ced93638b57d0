#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Modules::Framework::UI::Utilities {

// Fades the alpha of one graphic from alphaStart to alphaEnd at fadeRate per second, in steps of
// updateInterval seconds. The image and text kinds differ only in what they fade.
class FadeComponent : public Engine::Component {
public:
    float fadeRate = 0.1f;
    float alphaStart = 0;
    float alphaEnd = 0;
    float updateInterval = 0.05f;
    Engine::Event<> onFadeComplete;

    void StartFade(float start, float end, float duration);
    void StartFade();
    void StopFade();
    bool IsFading() const { return timeFade_ > kNoFade; }

    void Update() override;

    template <class V>
    void Visit(V& v) {
        v("fadeRate", fadeRate);
        v("alphaStart", alphaStart);
        v("alphaEnd", alphaEnd);
        v("updateInterval", updateInterval);
    }

protected:
    virtual Engine::Graphic* Target() const = 0;

private:
    static constexpr double kNoFade = std::numeric_limits<double>::lowest();
    void Begin();
    // One step of the fade; false once it has ended.
    bool Step();

    Engine::Color colorBackup_{};
    double timeFade_ = kNoFade;
    double nextStep_ = 0;
};

class ImageFadeComponent : public FadeComponent {
public:
    Engine::ObjectRef<Engine::Image> image;

    template <class V>
    void Visit(V& v) {
        v("image", image);
        FadeComponent::Visit(v);
    }

protected:
    Engine::Graphic* Target() const override { return image.Get(); }
};

class TextFadeComponent : public FadeComponent {
public:
    Engine::ObjectRef<Engine::Text> text;

    template <class V>
    void Visit(V& v) {
        v("text", text);
        FadeComponent::Visit(v);
    }

protected:
    Engine::Graphic* Target() const override { return text.Get(); }
};

}  // namespace Modules::Framework::UI::Utilities

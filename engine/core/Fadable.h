#pragma once

namespace Engine {

// Anything with an opacity that tweens can fade: images, texts, sprites, groups.
class Fadable {
public:
    virtual ~Fadable() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace Engine

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Fadable.h"
#include "engine/core/Math.h"
#include "engine/data/Json.h"

namespace Engine {

// Something drawn on a canvas: a colour with alpha, and whether taps on its rectangle stop there.
class Graphic : public Component, public Fadable {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = Clamp01(alpha); }
    // The alpha it is drawn with: its own times that of every canvas group above it.
    float EffectiveAlpha() const;
};

// A choice among a few values, written in content by name ("Sliced", "UpperLeft"): specialise
// JsonTraits<E> as a NamedValueJson<E, kNames> with the names in a constexpr array.
template <class E, std::size_t N, const std::array<std::pair<E, std::string_view>, N>& Names>
struct NamedValueJson {
    static Json Write(const E& value) {
        for (const auto& [v, name] : Names) {
            if (v == value)
                return Json(std::string(name));
        }
        return Json(std::string(Names.front().second));
    }
    static bool Read(const Json& j, E& out, std::string& expected) {
        if (j.is_string()) {
            for (const auto& [v, name] : Names) {
                if (name == j.get<std::string>()) {
                    out = v;
                    return true;
                }
            }
        }
        expected = "one of";
        for (const auto& [v, name] : Names) expected += std::string(" \"") + std::string(name) + "\"";
        return false;
    }
};

}  // namespace Engine

/*
 * Provides small value types for 2D and 3D vectors, colors, rectangles and edge distances, with a
 * few scalar helpers. They are plain data, copied by value, compared field by field with exact
 * float equality, and they do not check their ranges. Each type's Visit hands the visitor a name
 * and a reference for each field in a fixed order, so one visitor can read or write them all.
 */
#pragma once

#include <cmath>

namespace Engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Zero is not checked for: with IEEE floats the result then holds infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    // A length of 1e-6 or less gives the zero vector, which avoids a division by zero: {3, 4} has
    // length 5 and becomes {0.6, 0.8}, while {0, 0} stays {0, 0}.
    Vec2 Normalized() const {
        const float l = Length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: between 0 and 10, t = 0.5 gives 5 and t = 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

    template <class V>
    void Visit(V& v) {
        v("x", x);
        v("y", y);
    }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Being implicit, this lets a Vec2 stand where a Vec3 is expected. The way back loses z and
    // has to be asked for with xy().
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: 2D positions widen freely

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Depth counts here; for the distance in the plane, take xy() of both points first.
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    template <class V>
    void Visit(V& v) {
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

// Opaque white by default. Lerp blends alpha just like the other channels, without weighting them
// by it.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }

    template <class V>
    void Visit(V& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
};

struct Rect {
    float x = 0;  // lower-left corner
    float y = 0;
    float width = 0;
    float height = 0;

    // All four sides are inclusive, so rectangles that touch share the points of their common
    // edge. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;

    template <class V>
    void Visit(V& v) {
        v("x", x);
        v("y", y);
        v("width", width);
        v("height", height);
    }
};

// Four distances in from the sides of a rectangle: a layout group's padding, a nine-slice picture's border.
struct Edges {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    // True when no side is positive, so negative distances count as empty too.
    bool empty() const { return left <= 0 && right <= 0 && top <= 0 && bottom <= 0; }
    bool operator==(const Edges&) const = default;

    template <class V>
    void Visit(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Counter-clockwise where y points up: {1, 0} turned by 90 gives about {0, 1}, not exactly,
// because the angle in radians is rounded.
inline Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Expects lo <= hi. NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

}  // namespace Engine

// An axis-aligned 2D rectangle from a corner (x, y) and a size, for UI layout and screen areas.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace quill::platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    // With a negative width or height the max edge lies below the min edge.
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }

    // Min edges inside, max edges outside, so rects that tile share no point. allowInverse also
    // accepts rects of negative size.
    constexpr bool Contains(Vector2 point, bool allowInverse = false) const {
        Rect r = allowInverse ? Ordered() : *this;
        return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() &&
               point.y < r.yMax();
    }
    constexpr bool Contains(const Vector3& point, bool allowInverse = false) const {
        return Contains(static_cast<Vector2>(point), allowInverse);
    }
    // Rects that only touch do not overlap.
    constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
        Rect a = allowInverse ? Ordered() : *this;
        Rect b = allowInverse ? other.Ordered() : other;
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() &&
               b.yMin() < a.yMax();
    }

    constexpr bool operator==(const Rect&) const = default;

private:
    constexpr Rect Ordered() const {
        return MinMaxRect(Mathf::Min(xMin(), xMax()), Mathf::Min(yMin(), yMax()),
                          Mathf::Max(xMin(), xMax()), Mathf::Max(yMin(), yMax()));
    }
};

inline constexpr Rect Rect::zero{};

// [x, y, width, height].
void to_json(nlohmann::json& j, const Rect& r);
void from_json(const nlohmann::json& j, Rect& r);

}  // namespace quill::platform

/*
 * Converts the vector, quaternion, colour and rect types to and from JSON arrays through
 * nlohmann's to_json/from_json hooks. Reading funnels numeric input through ReadNumbers, which
 * checks shape, element type and range before the caller assigns its output, so a rejected array
 * leaves the target untouched. Writing emits the components in the order that reading expects.
 */
#include "platform/math/MathJson.h"

#include <fmt/format.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace quill::platform {

namespace {

std::string Describe(const nlohmann::json& j) {
    if (j.is_array()) return fmt::format("an array of {}", j.size());
    return j.type_name();
}

// All elements must be numbers; the count must be one of `counts`.
template <std::size_t... Counts>
std::array<float, 4> ReadNumbers(const nlohmann::json& j, const char* expected) {
    // The is_array test comes first because size() is also defined for other kinds: a lone number
    // has size 1.
    bool sizeFits = j.is_array() && ((j.size() == Counts) || ...);
    if (!sizeFits) {
        throw nlohmann::json::type_error::create(
            302, fmt::format("{}, but is {}", expected, Describe(j)), &j);
    }
    std::array<float, 4> numbers{};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            throw nlohmann::json::type_error::create(
                302, fmt::format("{}, but element {} is {}", expected, i, j[i].type_name()), &j);
        }
        double number = j[i].get<double>();
        // Written as a negated <= so that NaN fails too. A value such as 1e39 fits a double but
        // not a float, and casting it would be undefined.
        if (!(std::abs(number) <= FLT_MAX)) {
            throw nlohmann::json::type_error::create(
                302, fmt::format("{}, but element {} is out of float range", expected, i), &j);
        }
        numbers[i] = static_cast<float>(number);
    }
    return numbers;
}

}  // namespace

void to_json(nlohmann::json& j, const Vector2& v) {
    j = {v.x, v.y};
}

void from_json(const nlohmann::json& j, Vector2& v) {
    auto n = ReadNumbers<2>(j, "Vector2 must be an array of 2 numbers");
    v = {n[0], n[1]};
}

void to_json(nlohmann::json& j, const Vector3& v) {
    j = {v.x, v.y, v.z};
}

void from_json(const nlohmann::json& j, Vector3& v) {
    auto n = ReadNumbers<3>(j, "Vector3 must be an array of 3 numbers");
    v = {n[0], n[1], n[2]};
}

void to_json(nlohmann::json& j, const Vector4& v) {
    j = {v.x, v.y, v.z, v.w};
}

void from_json(const nlohmann::json& j, Vector4& v) {
    auto n = ReadNumbers<4>(j, "Vector4 must be an array of 4 numbers");
    v = {n[0], n[1], n[2], n[3]};
}

void to_json(nlohmann::json& j, const Quaternion& q) {
    j = {q.x, q.y, q.z, q.w};
}

void from_json(const nlohmann::json& j, Quaternion& q) {
    auto n = ReadNumbers<3, 4>(
        j, "Quaternion must be an array of 3 Euler angles or 4 components [x, y, z, w]");
    // [0, 90, 0] is a quarter turn about Y; [0, 0, 0, 2] is scaled to (0, 0, 0, 1), and four zeros
    // give identity.
    q = j.size() == 3 ? Quaternion::Euler(n[0], n[1], n[2])
                      : Quaternion::Normalize({n[0], n[1], n[2], n[3]});
}

void to_json(nlohmann::json& j, const Color& c) {
    j = {c.r, c.g, c.b, c.a};
}

void from_json(const nlohmann::json& j, Color& c) {
    if (!j.is_string()) {
        auto n = ReadNumbers<3, 4>(j, "Color must be an array of 3 or 4 numbers or HTML text");
        // Without the length test a three-number colour would take the zero filler as its alpha
        // instead of 1.
        c = {n[0], n[1], n[2], j.size() == 4 ? n[3] : 1.0f};
        return;
    }
    const auto& text = j.get_ref<const std::string&>();
    // Only strings get here, so get_ref cannot throw, and text refers to the string inside j
    // without a copy.
    if (!Color::TryParseHtml(text, c)) {
        throw nlohmann::json::other_error::create(
            501,
            fmt::format("Color \"{}\" is neither #RGB[A], #RRGGBB[AA] nor a colour name", text),
            &j);
    }
}

void to_json(nlohmann::json& j, const Rect& r) {
    j = {r.x, r.y, r.width, r.height};
}

void from_json(const nlohmann::json& j, Rect& r) {
    auto n = ReadNumbers<4>(j, "Rect must be an array of 4 numbers [x, y, width, height]");
    r = {n[0], n[1], n[2], n[3]};
}

}  // namespace quill::platform

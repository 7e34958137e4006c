/*
 * Checks how math values are stored in JSON: written as plain arrays, and read back from those or
 * from friendlier forms. The number of elements or the JSON type decides how rotations and colours
 * are read. Values of the wrong shape must throw a JSON exception that names the wanted type, so
 * that a bad field can be traced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/math/MathJson.h"
#include "platform/math/MathTestSupport.h"

using namespace quill::platform;
using nlohmann::json;

namespace {

// Checks both directions: the value must produce exactly this JSON, and reading it back must give
// an equal value. The way back goes through text, so number formatting is covered too.
template <class T>
void ExpectRoundTrip(const T& value, const json& written) {
    json j = value;
    EXPECT_EQ(j, written);
    EXPECT_EQ(json::parse(j.dump()).get<T>(), value) << j.dump();
}

}  // namespace

TEST(MathJson, WritesArraysAndReadsThemBack) {
    ExpectRoundTrip(Vector2(1.5f, -2), json::array({1.5, -2.0}));
    ExpectRoundTrip(Vector3(0, 1.5f, 0), json::array({0.0, 1.5, 0.0}));
    ExpectRoundTrip(Vector4(1, 2, 3, 4), json::array({1.0, 2.0, 3.0, 4.0}));
    ExpectRoundTrip(Color(1, 0.5f, 0, 0.25f), json::array({1.0, 0.5, 0.0, 0.25}));
    ExpectRoundTrip(Rect(1, 2, 30, 40), json::array({1.0, 2.0, 30.0, 40.0}));
    // The expected numbers need the f suffix: 0.6f widened to double is not the double 0.6, and
    // JSON numbers compare exactly.
    ExpectRoundTrip(Quaternion(0, 0.6f, 0, 0.8f), json::array({0.0, 0.6f, 0.0, 0.8f}));
    Quaternion q = Quaternion::Euler(30, 45, 60);
    EXPECT_EQ(json::parse(json(q).dump()).get<Quaternion>(), q);
}

// Three numbers are Euler angles in degrees, four are quaternion components.
TEST(MathJson, ReadsRotationsAsEulerDegreesOrComponents) {
    EXPECT_EQ(json::parse("[0, 90, 0]").get<Quaternion>(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(json::parse("[-10, 370, 0]").get<Quaternion>(), Quaternion::Euler(-10, 370, 0));
    // Components are normalised: 3 / sqrt(18) = 0.7071 for both y and w, a quarter turn about up.
    // All zeros have no direction to normalise and give the identity.
    EXPECT_EQ(json::parse("[0, 3, 0, 3]").get<Quaternion>(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(json::parse("[0, 0, 0, 0]").get<Quaternion>(), Quaternion::identity);
}

TEST(MathJson, ReadsColoursFromChannelsOrHtml) {
    // A missing fourth channel reads as an alpha of 1.
    EXPECT_EQ(json::parse("[1, 0, 0]").get<Color>(), Color::red);
    EXPECT_EQ(json::parse("[0.5, 0.5, 0.5, 1]").get<Color>(), Color::gray);
    EXPECT_EQ(json::parse("\"#FF000080\"").get<Color>(), Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(json::parse("\"Teal\"").get<Color>().ToHtmlRGB(), "008080");
}

TEST(MathJson, ReadsFieldsOfASceneObject) {
    json object =
        json::parse(R"({ "position": [0, 1.6, 0], "rotation": [0, 90, 0], "color": "#FFFFFF" })");
    EXPECT_EQ(object["position"].get<Vector3>(), Vector3(0, 1.6f, 0));
    EXPECT_EQ(object["rotation"].get<Quaternion>() * Vector3::forward, Vector3::right);
    EXPECT_EQ(object.value("color", Color::black), Color::white);
    // The key is absent, so value() returns the fallback without any conversion.
    EXPECT_EQ(object.value("scale", Vector3::one), Vector3::one);
}

TEST(MathJson, MalformedValuesThrowJsonErrorsNamingTheType) {
    struct Case {
        const char* text;
        std::function<void(const json&)> read;
        const char* typeName;
    };
    auto asVector2 = [](const json& j) { j.get<Vector2>(); };
    auto asVector3 = [](const json& j) { j.get<Vector3>(); };
    auto asVector4 = [](const json& j) { j.get<Vector4>(); };
    auto asQuaternion = [](const json& j) { j.get<Quaternion>(); };
    auto asColor = [](const json& j) { j.get<Color>(); };
    auto asRect = [](const json& j) { j.get<Rect>(); };
    // Arrays that are too long are refused, not cut short. 1e300 is a valid JSON number, but lies
    // beyond the float range of about 3.4e38.
    const Case cases[] = {
        {"[1]", asVector2, "Vector2"},
        {"[1, 2]", asVector3, "Vector3"},
        {"[1, 2, 3, 4]", asVector3, "Vector3"},
        {"[1, 2, \"3\"]", asVector3, "Vector3"},
        {"[1, null, 3]", asVector3, "Vector3"},
        {"[1, [2], 3]", asVector3, "Vector3"},
        {"{\"x\": 1, \"y\": 2, \"z\": 3}", asVector3, "Vector3"},
        {"\"1, 2, 3\"", asVector3, "Vector3"},
        {"null", asVector3, "Vector3"},
        {"[1e300, 0, 0]", asVector3, "Vector3"},
        {"[1, 2, 3]", asVector4, "Vector4"},
        {"[1, 2]", asQuaternion, "Quaternion"},
        {"[1, 2, 3, 4, 5]", asQuaternion, "Quaternion"},
        {"\"up\"", asQuaternion, "Quaternion"},
        {"[1, 2]", asColor, "Color"},
        {"[1, 2, 3, 4, 5]", asColor, "Color"},
        {"true", asColor, "Color"},
        {"\"blurple\"", asColor, "Color"},
        {"\"#12\"", asColor, "Color"},
        {"[1, 2, 3]", asRect, "Rect"},
        {"{}", asRect, "Rect"},
    };
    for (const auto& [text, read, typeName] : cases) {
        // Parsed outside the try block: each text is valid JSON, and only the conversion is
        // expected to throw.
        json j = json::parse(text);
        try {
            read(j);
            ADD_FAILURE() << typeName << " read " << text << " without complaint";
        } catch (const json::type_error& error) {
            // The type's name is what matters: the library's own message for a wrong element type
            // would not contain it. Either exception class will do; any other escapes and fails
            // the test.
            EXPECT_NE(std::string(error.what()).find(typeName), std::string::npos) << error.what();
        } catch (const json::other_error& error) {
            EXPECT_NE(std::string(error.what()).find(typeName), std::string::npos) << error.what();
        }
    }
}

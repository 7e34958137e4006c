/*
 * Runs the engine from a JSON scenario or for a plain number of frames, at a fixed time step. For
 * a scenario, Run parses the file and ScenarioRun checks it, prepares the data folder and
 * preferences, loads the scene and carries out the steps in order, feeding input and advancing
 * frames between checks. A check that does not hold is printed and counted, and the run goes on; a
 * scenario that cannot be carried out throws and ends it. The result is 0 when every check held, 1
 * when some failed and 2 when the run could not be done. The engine, input, storage and log are
 * global, so the order of setting them up matters.
 */
#include "platform/backend/headless/ScenarioRunner.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/PointerTargets.h"
#include "platform/render/Screen.h"
#include "platform/services/Content.h"
#include "platform/services/Preferences.h"
#include "platform/services/Recorder.h"
#include "platform/services/Storage.h"

namespace quill::platform {

namespace {

namespace fs = std::filesystem;

// A scenario that cannot be run as written.
struct Unusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The frames that `seconds` last at `dt`; none for no time.
int FramesOf(double seconds, float dt, const std::string& what) {
    // A part of a frame counts as a whole one: 0.6 s at a dt of 0.25 is 2.4 and becomes 3. Taking
    // off 1e-6 first keeps a quotient that rounding left just above a whole number from costing an
    // extra frame.
    const double frames = std::ceil(seconds / dt - 1e-6);
    if (frames <= 0.0) return 0;
    // Written as a negation so that NaN, which fails every comparison, is refused here too rather
    // than cast to int.
    if (!(frames < static_cast<double>(std::numeric_limits<int>::max())))
        throw Unusable(fmt::format("{} lasts too many frames: {} s", what, seconds));
    return static_cast<int>(frames);
}

// The step names ActionOf accepts. Each needs its branch in Step, since a name listed here without
// one would pass the check and then do nothing. A name in this list cannot also serve as an extra
// key of another step, because ActionOf would see two actions.
constexpr const char* kActions[] = {
    "wait",         "frames",     "click",      "pointer",    "drag",           "type",
    "key",          "call",       "restartApp", "expectLog",  "expectNoLog",    "expect",
    "expectActive", "expectText", "expectFile", "expectPref", "expectRecorded", "expectScreen",
    "wheel",        "pinch",      "pad"};

// A number a scenario gives, as T; one that T cannot hold makes the scenario unusable.
template <class T>
T Number(const Json& value, std::string_view what) {
    try {
        return NumberAs<T>(value);
    } catch (const FieldError& error) {
        // Run catches Unusable, so a number that does not fit ends the run with a message and the
        // result 2.
        throw Unusable(fmt::format("{}: {}", what, error.what()));
    }
}

// Goes through the whole table instead of stopping at the first hit, so a step with both "click"
// and "wait" is refused rather than decided by table order. Keys outside the table, such as "at"
// or "submit", are left for the action's own method to read.
std::string ActionOf(const Json& step) {
    if (!step.is_object()) throw Unusable("a step must be an object: " + step.dump());
    std::string found;
    for (const char* action : kActions) {
        if (!step.contains(action)) continue;
        if (!found.empty()) throw Unusable(fmt::format("a step has both {} and {}", found, action));
        found = action;
    }
    if (found.empty()) throw Unusable("unknown step: " + step.dump());
    return found;
}

// The bound is inclusive: a difference of exactly `within` still counts as close.
bool NumbersClose(double a, double b, double within) {
    return std::fabs(a - b) <= within;
}

// JSON equality where numbers compare by value (4 equals 4.0).
bool JsonEquals(const Json& expected, const Json& actual) {
    // The slack of 1e-6 absorbs rounding between float fields and decimal text, so 4 also equals
    // 4.0000005.
    if (expected.is_number() && actual.is_number())
        return NumbersClose(expected.get<double>(), actual.get<double>(), 1e-6);
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i) {
            if (!JsonEquals(expected[i], actual[i])) return false;
        }
        return true;
    }
    if (expected.is_object() && actual.is_object()) {
        // With equal sizes, finding every expected key proves that `actual` has no extra ones.
        if (expected.size() != actual.size()) return false;
        for (auto& [key, value] : expected.items()) {
            if (!actual.contains(key) || !JsonEquals(value, actual[key])) return false;
        }
        return true;
    }
    // Strings, booleans, nulls and values of unlike kinds are left to the JSON library's own
    // comparison.
    return expected == actual;
}

// Every expected key present and matching; arrays of the same length, element by element.
bool JsonSubset(const Json& expected, const Json& actual) {
    if (expected.is_object()) {
        if (!actual.is_object()) return false;
        // Keys found only in `actual` are not looked at: {"a":1} is held by {"a":1,"b":2}. Arrays
        // are stricter, so [1] is not held by [1,2].
        for (auto& [key, value] : expected.items()) {
            if (!actual.contains(key) || !JsonSubset(value, actual[key])) return false;
        }
        return true;
    }
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i) {
            if (!JsonSubset(expected[i], actual[i])) return false;
        }
        return true;
    }
    return JsonEquals(expected, actual);
}

// Compares numbers, or arrays of them to any depth, such as vectors: [1, 2] is near [1.05, 2]
// within 0.1. Any other kind, equal strings and objects included, is not near.
bool JsonNear(const Json& expected, const Json& actual, double within) {
    if (expected.is_number() && actual.is_number())
        return NumbersClose(expected.get<double>(), actual.get<double>(), within);
    if (expected.is_array() && actual.is_array() && expected.size() == actual.size()) {
        for (size_t i = 0; i < expected.size(); ++i) {
            if (!JsonNear(expected[i], actual[i], within)) return false;
        }
        return true;
    }
    return false;
}

// One run of one scenario. It keeps references to the scenario and the options, so both must
// outlive it. The counts stay readable after Execute throws, which Run needs for its summary.
class ScenarioRun {
public:
    ScenarioRun(const Json& scenario, const HeadlessOptions& options)
        : scenario_(scenario), options_(options) {}

    int Execute() {
        // Configure must come before Boot, which uses the scene, seed and screen size it settles.
        Configure();
        Boot();
        const Json& steps = scenario_["steps"];
        for (size_t i = 0; i < steps.size(); ++i) {
            // Counted from 1, for the messages Fail prints.
            stepNumber_ = static_cast<int>(i + 1);
            Step(steps[i]);
        }
        Engine::Shutdown();
        // Only 0 or 1 comes from here; the 2 for an unusable scenario is Run's, after an
        // exception.
        return failed_ == 0 ? 0 : 1;
    }

    int passed() const { return passed_; }
    int failed() const { return failed_; }

    // Deletes only a folder that Configure made itself; one named in the options is left alone.
    // The error code overload is used so that a failed removal does not throw out of the
    // destructor. The object lives until Run returns, so the folder is still there during the last
    // Engine::Shutdown.
    ~ScenarioRun() {
        if (!temporaryData_.empty()) {
            std::error_code ignored;
            fs::remove_all(temporaryData_, ignored);
        }
    }

private:
    // Settles every setting before the engine starts. An option from the command line wins over
    // the scenario's value, which wins over the default.
    void Configure() {
        if (!scenario_.is_object()) throw Unusable("a scenario is a JSON object");
        if (!scenario_.contains("steps") || !scenario_["steps"].is_array())
            throw Unusable("a scenario needs a \"steps\" array");
        // Checks the names of all steps up front, so a misspelt last step is reported before any
        // frame has run.
        for (const Json& step : scenario_["steps"]) ActionOf(step);
        scene_ = options_.scene.value_or(scenario_.value("scene", std::string("game.json")));
        // The argument of value_or is worked out even when it is not needed, so a scenario's dt
        // that does not fit is refused although the options give another.
        dt_ = options_.dt.value_or(scenario_.contains("dt") ? Number<float>(scenario_["dt"], "dt")
                                                            : 1.0f / 60.0f);
        // Also refuses NaN. FramesOf divides by dt, so it must be a positive number from here on.
        if (!(dt_ > 0.0f)) throw Unusable("dt must be above 0");
        seed_ = options_.seed.value_or(
            scenario_.contains("seed") ? Number<std::uint32_t>(scenario_["seed"], "seed") : 1u);
        width_ = 1920;
        height_ = 1080;
        if (scenario_.contains("screen")) {
            const Json& screen = scenario_["screen"];
            if (!screen.is_array() || screen.size() != 2)
                throw Unusable("screen is [width, height]");
            width_ = Number<int>(screen[0], "screen");
            height_ = Number<int>(screen[1], "screen");
            if (width_ <= 0 || height_ <= 0) throw Unusable("screen is [width, height]");
        }
        // Each side is overridden by itself: a scenario screen of [1280, 720] with an option width
        // of 800 gives 800 by 720.
        width_ = options_.screenWidth.value_or(width_);
        height_ = options_.screenHeight.value_or(height_);
        if (options_.content) Content::SetRoot(*options_.content);

        fs::path data;
        if (options_.dataDir) {
            data = *options_.dataDir;
        } else {
            std::string pattern =
                (fs::temp_directory_path() / "quillmire-scenario-XXXXXX").string();
            // mkdtemp replaces the X's inside the string it is given, so `pattern` holds the real
            // path afterwards.
            if (!mkdtemp(pattern.data())) throw Unusable("cannot make a temporary data folder");
            // Setting temporaryData_ as well is what makes the destructor delete the folder.
            data = temporaryData_ = pattern;
        }
        if (!Storage::SetDataFolder(data))
            throw Unusable("cannot use the data folder " + data.string());
        // Reset goes between choosing the folder and Setup, so that the scenario's files land in
        // that folder and its preferences are put in after the reset.
        Preferences::Reset();
        Setup();
    }

    // Writes the files and preferences the game should find at its first start. It must run before
    // Boot loads the scene.
    void Setup() {
        if (!scenario_.contains("setup")) {
            if (options_.lang) Preferences::SetString("lang", *options_.lang);
            return;
        }
        const Json& setup = scenario_["setup"];
        if (setup.contains("files")) {
            for (auto& [name, content] : setup["files"].items()) {
                // A string is written as it is, and any other JSON as its text, so a scenario can
                // hold a JSON file's content directly as an object.
                const std::string text =
                    content.is_string() ? content.get<std::string>() : content.dump();
                if (!Storage::WriteAllText(name, text))
                    throw Unusable("cannot write setup file " + name);
            }
        }
        if (setup.contains("prefs")) {
            for (auto& [key, value] : setup["prefs"].items()) {
                // Integers are tested first because is_number holds for them too: 3 is stored as
                // an int, 3.0 as a float.
                if (value.is_number_integer())
                    Preferences::SetInt(key, Number<int>(value, key));
                else if (value.is_number())
                    Preferences::SetFloat(key, Number<float>(value, key));
                else if (value.is_string())
                    Preferences::SetString(key, value.get<std::string>());
                else
                    throw Unusable("a preference is a number or a string: " + key);
            }
        }
        // Comes after the scenario's preferences, so the language from the options replaces a
        // "lang" given there.
        if (options_.lang) Preferences::SetString("lang", *options_.lang);
    }

    // Used for the first start and again by restartApp, so a restarted game gets the same seed and
    // the same starting resolution as the first time.
    void Boot() {
        Random::InitState(seed_);
        Screen::SetResolution(width_, height_);
        std::string error;
        if (!Engine::LoadScene(scene_, &error)) throw Unusable(error);
    }

    // The steps advance the engine only through here, each time by the same dt, so a scenario's
    // timing does not depend on the speed of the machine. A count of 0 or less runs nothing.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Frame(dt_);
    }

    // Does not throw: the steps after a failure still run, and one run can report several
    // failures.
    void Fail(const std::string& message) {
        ++failed_;
        std::fprintf(stderr, "FAIL step %d: %s\n", stepNumber_, message.c_str());
    }
    void Check(bool held, const std::string& message) {
        if (held)
            ++passed_;
        else
            Fail(message);
    }

    // Turns fractions into pixels: [0.5, 0.25] on 1920 by 1080 is (960, 270). It uses the size
    // settled by Configure, even when the game has changed the resolution since.
    Vector2 ScreenPoint(const Json& at) {
        if (!at.is_array() || at.size() != 2)
            throw Unusable("a position is [x, y] as screen fractions");
        return {Number<float>(at[0], "a position") * static_cast<float>(width_),
                Number<float>(at[1], "a position") * static_cast<float>(height_)};
    }

    // Null covers a key that is absent or not a string, no loaded scene and no such object alike.
    // The caller decides whether that is a failure; ExpectActive may accept it.
    GameObject* Target(const Json& step, const char* key = "target") {
        if (!step.contains(key) || !step[key].is_string()) return nullptr;
        Scene* scene = Engine::scene();
        return scene ? scene->Find(step[key].get<std::string>()) : nullptr;
    }

    // Hands the step to the method for its action. A value of the wrong JSON type throws from the
    // library's get, which Run reports as a malformed step.
    void Step(const Json& step) {
        const std::string action = ActionOf(step);
        const Json& value = step[action];
        if (action == "wait") {
            // A wait of 0 s runs no frame at all.
            Frames(FramesOf(Number<double>(value, "wait"), dt_, "wait"));
        } else if (action == "frames") {
            Frames(Number<int>(value, "frames"));
        } else if (action == "pointer") {
            PointerStep(value.get<std::string>(), step);
        } else if (action == "click") {
            Click(value);
        } else if (action == "drag") {
            Drag(value);
        } else if (action == "wheel") {
            Wheel(value, step);
        } else if (action == "pinch") {
            Pinch(value);
        } else if (action == "pad") {
            PadStep(value.get<std::string>(), step);
        } else if (action == "type") {
            Input::AddText(value.get<std::string>());
            // The text gets a frame of its own before Return is pressed, so the game has taken it
            // in by the time it is submitted.
            Frames(1);
            if (step.value("submit", false)) PressKey("Return");
        } else if (action == "key") {
            KeyStep(value.get<std::string>(), step.value("action", std::string("press")));
        } else if (action == "call") {
            Call(value);
        } else if (action == "restartApp") {
            // The app and the preferences are reset before Boot loads the scene again. Setup is
            // not repeated, so the starting files and preferences are not handed out a second
            // time. The log cursor and the counts carry on.
            Engine::ResetApp();
            Preferences::Reset();
            Boot();
        } else if (action == "expectLog") {
            ExpectLog(value.get<std::string>());
        } else if (action == "expectNoLog") {
            ExpectNoLog(value.get<std::string>());
        } else if (action == "expect") {
            Expect(value);
        } else if (action == "expectActive") {
            ExpectActive(value);
        } else if (action == "expectText") {
            ExpectText(value);
        } else if (action == "expectFile") {
            ExpectFile(value);
        } else if (action == "expectPref") {
            ExpectPref(value);
        } else if (action == "expectRecorded") {
            ExpectRecorded(value);
        } else if (action == "expectScreen") {
            ExpectScreen(value);
        }
    }

    void PointerStep(const std::string& phase, const Json& step) {
        const int button = step.contains("button") ? Number<int>(step["button"], "button") : 0;
        // The pointer moves before the button changes, so a press or release in the same step
        // happens at the new place. A button put down stays down until a later step lifts it,
        // which lets other steps run in between.
        if (step.contains("at")) Input::SetPointer(ScreenPoint(step["at"]));
        if (phase == "down")
            Input::SetButton(button, true);
        else if (phase == "up")
            Input::SetButton(button, false);
        else if (phase != "move")
            throw Unusable("pointer is down, move or up, not " + phase);
        Frames(1);
    }

    void Click(const Json& value) {
        GameObject* target =
            value.is_string() ? Engine::scene()->Find(value.get<std::string>()) : nullptr;
        // An unknown object is a failed check, not an unusable scenario, since whether it exists
        // depends on what the game has done so far.
        if (!target) {
            Fail("click: no object " + value.dump());
            return;
        }
        // Finds where the object can be pointed at; the click then goes through the ordinary
        // pointer input instead of calling the object directly.
        const auto at = PointerTargets::Locate(target);
        if (!at) {
            Fail("click: " + value.get<std::string>() + " is not on screen");
            return;
        }
        Input::SetPointer(*at);
        // Down and up each get a frame, since with both in one frame the game would only find the
        // button up.
        Input::SetButton(0, true);
        Frames(1);
        Input::SetButton(0, false);
        Frames(1);
    }

    void Drag(const Json& value) {
        const Vector2 from = ScreenPoint(value.at("from"));
        const Vector2 to = ScreenPoint(value.at("to"));
        // At least one move is made even for 0 seconds. The default of 0.25 s is 15 moves at 60
        // frames a second.
        const int steps = std::max(
            1,
            FramesOf(value.contains("seconds") ? Number<double>(value["seconds"], "seconds") : 0.25,
                     dt_, "drag"));
        Input::SetPointer(from);
        Input::SetButton(0, true);
        Frames(1);
        // Starts at 1 because the press already had its frame at `from`, and ends with t exactly
        // 1, at `to`. With 4 steps the pointer stops at a quarter, a half, three quarters and the
        // end.
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Input::SetPointer(from + (to - from) * t);
            Frames(1);
        }
        Input::SetButton(0, false);
        Frames(1);
    }

    // Wheel notches (up is positive) over `at`, or where the pointer is, in one frame.
    void Wheel(const Json& value, const Json& step) {
        if (step.contains("at")) Input::SetPointer(ScreenPoint(step["at"]));
        Input::AddScroll(Number<float>(value, "wheel"));
        Frames(1);
    }

    // Two fingers either side of `at` on a level line, `from` apart and moving to `to` apart
    // (fractions of the screen width) over `seconds`, then lifted.
    void Pinch(const Json& value) {
        if (!value.is_object()) throw Unusable("pinch is { at, from, to, seconds }");
        const Vector2 centre = ScreenPoint(value.at("at"));
        // Both distances are fractions of the width because the fingers lie on a level line: 0.1
        // on a width of 1920 is 192 pixels.
        const float from =
            Number<float>(value.at("from"), "pinch from") * static_cast<float>(width_);
        const float to = Number<float>(value.at("to"), "pinch to") * static_cast<float>(width_);
        const int steps = std::max(
            1,
            FramesOf(value.contains("seconds") ? Number<double>(value["seconds"], "seconds") : 0.25,
                     dt_, "pinch"));
        // Puts each finger half the distance from the centre, so the middle of the pinch stays
        // still: 192 pixels apart is 96 to either side.
        const auto place = [&](float apart) {
            Input::SetTouch(0, centre - Vector2(apart * 0.5f, 0.0f));
            Input::SetTouch(1, centre + Vector2(apart * 0.5f, 0.0f));
        };
        place(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            place(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
            Frames(1);
        }
        // Both fingers are lifted before the next frame, so no frame sees a single finger left
        // over.
        Input::ReleaseTouch(0);
        Input::ReleaseTouch(1);
        Frames(1);
    }

    // A game controller: plugged in or out, a stick held at { x, y } (right and up positive)
    // for `seconds` and let go, or a button pressed (down a frame, up a frame) or held.
    void PadStep(const std::string& what, const Json& step) {
        if (what == "connect") {
            Gamepad::Connect(step.value("name", std::string("Scenario pad")));
            return Frames(1);
        }
        if (what == "disconnect") {
            Gamepad::Disconnect();
            return Frames(1);
        }
        if (what == "stick") return PadStick(step);
        if (what != "button") throw Unusable("pad is connect, disconnect, stick or button");
        const std::string name = step.value("button", std::string());
        // An unknown name gives no button, and the scenario is refused instead of passing with
        // nothing pressed.
        const auto button = Gamepad::ButtonNamed(name);
        if (!button) throw Unusable("no pad button " + name);
        const std::string phase = step.value("action", std::string("press"));
        if (phase != "press" && phase != "down" && phase != "up")
            throw Unusable("pad button action is press, down or up");
        // "press" and "down" begin alike. After this frame only "press" goes on to let go; "down"
        // leaves the button held until a later "up".
        Gamepad::SetButton(*button, phase != "up");
        Frames(1);
        if (phase != "press") return;
        Gamepad::SetButton(*button, false);
        // The pointer's release that A's tap makes lands a frame after A's.
        Frames(2);
    }

    void PadStick(const Json& step) {
        const std::string which = step.value("stick", std::string("left"));
        if (which != "left" && which != "right") throw Unusable("pad stick is left or right");
        const auto stick = which == "left" ? Gamepad::Stick::left : Gamepad::Stick::right;
        // An axis left out is 0, so a step can tilt the stick along one axis only.
        const Vector2 tilt{step.contains("x") ? Number<float>(step["x"], "x") : 0.0f,
                           step.contains("y") ? Number<float>(step["y"], "y") : 0.0f};
        const int frames = std::max(
            1,
            FramesOf(step.contains("seconds") ? Number<double>(step["seconds"], "seconds") : 0.25,
                     dt_, "pad stick"));
        Gamepad::SetStick(stick, tilt);
        Frames(frames);
        // The stick returns to the centre and gets one more frame, so the game sees it let go
        // before the next step.
        Gamepad::SetStick(stick, Vector2::zero);
        Frames(1);
    }

    // Two frames, one with the key down and one with it up, so the game sees both changes.
    void PressKey(const std::string& key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }

    void KeyStep(const std::string& key, const std::string& phase) {
        if (phase == "press") return PressKey(key);
        if (phase != "down" && phase != "up") throw Unusable("key action is press, down or up");
        // A key put down here stays held over the following steps until one with "up".
        Input::SetKey(key, phase == "down");
        Frames(1);
    }

    // The object or component that a step names, with its registered type.
    bool Subject(const Json& value, Object*& self, const TypeInfo*& type, std::string& where) {
        GameObject* target = Target(value);
        where = value.value("target", std::string("(no target)"));
        // A false result has already been counted as a failure, so callers just return. On success
        // `where` reads like "Door Collider" and opens their messages.
        if (!target) {
            Fail("no object " + where);
            return false;
        }
        const std::string component = value.value("component", std::string("GameObject"));
        // Without a "component" the step is about the object itself, whose type is looked up
        // directly rather than through a component.
        if (component == "GameObject") {
            self = target;
            type = TypeRegistry::Get<GameObject>();
        } else {
            Component* found = target->GetComponent(component);
            if (!found) {
                Fail(where + " has no component " + component);
                return false;
            }
            self = found;
            type = TypeRegistry::TypeOf(*found);
        }
        where += " " + component;
        return true;
    }

    // Calls a registered method by name. No frame is run afterwards, so effects that need one show
    // only after a later step that advances the engine.
    void Call(const Json& value) {
        Object* self = nullptr;
        const TypeInfo* type = nullptr;
        std::string where;
        if (!Subject(value, self, type, where)) return;
        const std::string method = value.value("method", std::string());
        const MethodInfo* info = type->FindMethod(method);
        if (!info) {
            Fail(where + " has no method " + method);
            return;
        }
        MethodArg arg;
        if (value.contains("arg")) {
            const Json& a = value["arg"];
            // An argument of the form {"ref": name} stands for the scene object of that name;
            // anything else is passed on as plain JSON. Without "arg" the argument stays empty.
            if (a.is_object() && a.contains("ref")) {
                arg.object = Ref<Object>(Engine::scene()->Find(a["ref"].get<std::string>()));
            } else {
                arg.value = a;
            }
        }
        // A false from invoke counts as a failed check, and the run goes on.
        if (!info->invoke(self, arg)) Fail(where + "." + method + ": the argument does not fit");
    }

    // Reads a field by a dotted path: the first part names a registered field, the rest leads into
    // the JSON it reads as. None means the failure has already been counted.
    std::optional<Json> ReadField(const Json& value, std::string& where) {
        Object* self = nullptr;
        const TypeInfo* type = nullptr;
        if (!Subject(value, self, type, where)) return std::nullopt;
        const std::string path = value.value("field", std::string());
        // Without a dot, find gives npos and the whole path is the head.
        const std::string head = path.substr(0, path.find('.'));
        const FieldInfo* field = type->FindField(head);
        if (!field) {
            Fail(where + " has no field " + head);
            return std::nullopt;
        }
        Json read = Json(field->read(self, WriteContext{}));
        where += "." + path;
        if (head.size() < path.size()) {
            std::string pointer = path.substr(head.size());
            // Turns the rest of the path into a JSON pointer: "items.2.name" reads the field
            // "items" and then follows "/2/name", where 2 is an array index.
            std::replace(pointer.begin(), pointer.end(), '.', '/');
            const Json::json_pointer at(pointer);
            // Asked first because reading a missing place would throw and end the run, while here
            // it should be one failed check.
            if (!read.contains(at)) {
                Fail(where + " does not exist");
                return std::nullopt;
            }
            read = read[at];
        }
        return read;
    }

    void Expect(const Json& value) {
        std::string where;
        const auto actual = ReadField(value, where);
        if (!actual) return;
        // When a step gives both "equals" and "near", only "equals" is looked at.
        if (value.contains("equals")) {
            Check(JsonEquals(value["equals"], *actual),
                  fmt::format("{} is {}, expected {}", where, actual->dump(),
                              value["equals"].dump()));
        } else if (value.contains("near")) {
            const double within = value.value("within", 1e-4);
            Check(JsonNear(value["near"], *actual, within),
                  fmt::format("{} is {}, expected {} within {}", where, actual->dump(),
                              value["near"].dump(), within));
        } else {
            throw Unusable("expect needs equals or near");
        }
    }

    // Searches from the cursor and moves it past the line found, so successive steps must find
    // their lines in the order they were logged and one line cannot satisfy two of them. A failed
    // search leaves the cursor where it was.
    void ExpectLog(const std::string& text) {
        const auto& lines = Log::Lines();
        for (size_t i = logCursor_; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) {
                logCursor_ = i + 1;
                ++passed_;
                return;
            }
        }
        Fail("no log line containing \"" + text + "\"");
    }

    // Looks only at lines after the one the last successful expectLog found. It leaves the cursor
    // alone, so a later expectLog can still find those lines.
    void ExpectNoLog(const std::string& text) {
        const auto& lines = Log::Lines();
        for (size_t i = logCursor_; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) {
                Fail("logged \"" + lines[i] + "\"");
                return;
            }
        }
        ++passed_;
    }

    void ExpectActive(const Json& value) {
        GameObject* target = Target(value);
        const std::string where = value.value("target", std::string());
        const bool expected = value.value("active", true);
        if (!target) {
            // An object that is not there is not seen either.
            Check(!expected, "no object " + where);
            return;
        }
        Check(target->activeInHierarchy() == expected,
              fmt::format("{} is {}", where, target->activeInHierarchy() ? "active" : "inactive"));
    }

    void ExpectText(const Json& value) {
        GameObject* target = Target(value);
        const std::string where = value.value("target", std::string());
        if (!target) return Fail("no object " + where);
        std::optional<std::string> text;
        // Takes the first component whose registered type has a "text" field that reads as a
        // string, whatever the component's type. Types without such a field are passed over.
        for (auto& component : target->components()) {
            const TypeInfo* type = TypeRegistry::TypeOf(*component);
            const FieldInfo* field = type ? type->FindField("text") : nullptr;
            if (!field) continue;
            const Json read =
                Json(field->read(static_cast<Object*>(component.get()), WriteContext{}));
            if (read.is_string()) {
                text = read.get<std::string>();
                break;
            }
        }
        if (!text) return Fail(where + " has no text");
        if (value.contains("equals")) {
            Check(*text == value["equals"].get<std::string>(),
                  fmt::format("{} shows \"{}\"", where, *text));
        } else {
            // With neither "equals" nor "contains" the part is empty and found in any text, so the
            // step checks only that the object has one.
            const std::string part = value.value("contains", std::string());
            Check(text->find(part) != std::string::npos,
                  fmt::format("{} shows \"{}\", not containing \"{}\"", where, *text, part));
        }
    }

    // The first key present of "exists", "size", "jsonLines" and "json" decides the check; the
    // others are then ignored.
    void ExpectFile(const Json& value) {
        const std::string path = value.value("path", std::string());
        if (value.contains("exists")) {
            const bool expected = value["exists"].get<bool>();
            return Check(Storage::Exists(path) == expected,
                         path + (expected ? " does not exist" : " exists"));
        }
        if (value.contains("size")) {
            const auto expected = Number<std::uintmax_t>(value["size"], "size");
            const auto size = Storage::FileSize(path);
            return Check(
                size && *size == expected,
                fmt::format("{} has size {}", path, size ? std::to_string(*size) : "(missing)"));
        }
        if (value.contains("jsonLines")) return ExpectJsonLines(path, value["jsonLines"]);
        if (!value.contains("json"))
            throw Unusable("expectFile needs json, jsonLines, size or exists");
        const auto text = Storage::ReadAllText(path);
        if (!text) return Fail(path + " does not exist");
        Json actual;
        try {
            actual = Json::parse(*text);
        } catch (const Json::exception& error) {
            // Text that does not parse is a failed check of the game's output; only a fault in the
            // scenario itself ends the run.
            return Fail(fmt::format("{} is not JSON ({}): {}", path,
                                    SceneLoader::ParseFailure(*text, error), *text));
        }
        Check(JsonSubset(value["json"], actual), fmt::format("{} holds {}", path, *text));
    }

    // A file of one JSON object per line: as many lines as expected, each holding its subset.
    void ExpectJsonLines(const std::string& path, const Json& expected) {
        if (!expected.is_array()) throw Unusable("jsonLines is an array");
        const auto text = Storage::ReadAllText(path);
        if (!text) return Fail(path + " does not exist");
        std::vector<Json> lines;
        std::size_t from = 0;
        // A line counts once its newline is there, so two lines that each end in one give two
        // entries. An empty line is not JSON and fails the check.
        for (std::size_t at; (at = text->find('\n', from)) != std::string::npos; from = at + 1) {
            const std::string line = text->substr(from, at - from);
            try {
                lines.push_back(Json::parse(line));
            } catch (const Json::exception&) {
                return Fail(fmt::format("{}: a line is not JSON: {}", path, line));
            }
        }
        // The lengths are compared first, which keeps expected[i] in range below; the loop stops
        // at the first line that does not match.
        bool same = lines.size() == expected.size();
        for (std::size_t i = 0; same && i < lines.size(); ++i)
            same = JsonSubset(expected[i], lines[i]);
        Check(same, fmt::format("{} holds {}", path, *text));
    }

    // The resolution the game set (or the runner's screen), in pixels.
    void ExpectScreen(const Json& value) {
        if (!value.contains("size") || !value["size"].is_array() || value["size"].size() != 2)
            throw Unusable("expectScreen needs a size [width, height]");
        const int width = Number<int>(value["size"][0], "width");
        const int height = Number<int>(value["size"][1], "height");
        Check(Screen::width() == width && Screen::height() == height,
              fmt::format("the screen is {}x{}, expected {}x{}", Screen::width(), Screen::height(),
                          width, height));
    }

    void ExpectPref(const Json& value) {
        if (!value.contains("equals")) throw Unusable("expectPref needs equals");
        const std::string key = value.value("key", std::string());
        const auto actual = Preferences::GetJson(key);
        // A preference that was never stored is a failed check, reported apart from a wrong value.
        if (!actual) return Fail("no preference " + key);
        Check(JsonEquals(value["equals"], *actual),
              fmt::format("preference {} is {}, expected {}", key, actual->dump(),
                          value["equals"].dump()));
    }

    void ExpectRecorded(const Json& value) {
        const std::string kind = value.value("kind", std::string());
        const std::string text = value.value("contains", std::string());
        const int count = Recorder::Count(kind, text);
        // With "count" the number must match exactly, and a count of 0 checks that nothing of the
        // kind was recorded. Without it, one match is enough.
        if (value.contains("count")) {
            const int expected = Number<int>(value["count"], "count");
            return Check(count == expected, fmt::format("recorded {} {} \"{}\", expected {}", count,
                                                        kind, text, expected));
        }
        Check(count > 0, fmt::format("nothing recorded of kind {} containing \"{}\"", kind, text));
    }

    const Json& scenario_;
    const HeadlessOptions& options_;
    std::string scene_;
    float dt_ = 1.0f / 60.0f;
    std::uint32_t seed_ = 1;
    int width_ = 1920, height_ = 1080;
    // Empty unless Configure had to make a folder, which tells the destructor whether there is one
    // to delete.
    fs::path temporaryData_;
    int stepNumber_ = 0;
    int passed_ = 0, failed_ = 0;
    // Index of the first log line that no expectLog has taken yet.
    size_t logCursor_ = 0;
};

// Printed on each way out of Run, also when the scenario could not be read, so its output ends
// with the counts.
void Summary(int passed, int failed) {
    std::fprintf(stderr, "%d passed, %d failed\n", passed, failed);
}

}  // namespace

int ScenarioRunner::Run(const std::string& scenarioFile, const HeadlessOptions& options) {
    std::ifstream in(scenarioFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the scenario\n", scenarioFile.c_str());
        Summary(0, 0);
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json scenario;
    try {
        scenario = Json::parse(text.str());
    } catch (const Json::exception& error) {
        std::fprintf(stderr, "%s: not valid JSON: %s\n", scenarioFile.c_str(),
                     SceneLoader::ParseFailure(text.str(), error).c_str());
        Summary(0, 0);
        return 2;
    }
    // The log and the recorder are global: without clearing them, entries from before this run
    // could satisfy its checks.
    Log::Clear();
    Recorder::Clear();
    // Every scenario starts with no pad plugged in.
    Gamepad::Disconnect();
    // Made outside the try block, so the checks counted before an exception can still be summed up
    // below.
    ScenarioRun run(scenario, options);
    // Stays 2 when Execute throws, since the assignment is then never reached.
    int code = 2;
    try {
        code = run.Execute();
    } catch (const Unusable& error) {
        std::fprintf(stderr, "%s: %s\n", scenarioFile.c_str(), error.what());
    } catch (const Json::exception& error) {
        std::fprintf(stderr, "%s: a step is malformed: %s\n", scenarioFile.c_str(), error.what());
    }
    // Needed when a step threw and Execute did not get to its own shutdown. After a normal run
    // this is the second call in a row, so Shutdown must allow for that.
    Engine::Shutdown();
    Summary(run.passed(), run.failed());
    return code;
}

// Runs a scene with no steps and no checks: 0 when the scene loaded, 2 when it did not. Unlike
// Run, it uses the default data folder when none is given, not a temporary one, so what the game
// stores there remains.
int ScenarioRunner::RunFrames(const HeadlessOptions& options) {
    if (options.content) Content::SetRoot(*options.content);
    Storage::SetDataFolder(options.dataDir ? fs::path(*options.dataDir)
                                           : Storage::DefaultDataFolder());
    Preferences::Reset();
    if (options.lang) Preferences::SetString("lang", *options.lang);
    // The fallbacks for seed, screen, scene and dt are the same as in Configure, so both ways of
    // running start alike.
    Random::InitState(options.seed.value_or(1));
    Screen::SetResolution(options.screenWidth.value_or(1920), options.screenHeight.value_or(1080));
    std::string error;
    if (!Engine::LoadScene(options.scene.value_or("game.json"), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const float dt = options.dt.value_or(1.0f / 60.0f);
    // Without a frame count it runs 60 frames, which is one second of game time at the default dt.
    for (int i = 0; i < options.frames.value_or(60); ++i) Engine::Frame(dt);
    Engine::Shutdown();
    return 0;
}

}  // namespace quill::platform

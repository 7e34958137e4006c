/*
 * Keeps typed key-value preferences in memory and mirrors them to a JSON file in the data folder.
 * Access goes through Values, which loads the file first whenever the folder differs from the one
 * last loaded, and each change that touches the map is followed by a Save of the whole map.
 * Entries carry their type, so an int and a float stay apart across a restart. A file that fails
 * to parse is renamed and the map starts empty.
 */
#include "platform/services/Preferences.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/Storage.h"

namespace quill::platform {

namespace {

using Value = std::variant<int, float, std::string>;

struct State {
    std::map<std::string, Value> values;
    // The data folder the values were loaded from; another folder means another player's file.
    std::optional<std::string> loadedFrom;
};

State& GetState() {
    static State state;
    return state;
}

std::map<std::string, Value>& Values() {
    auto& state = GetState();
    // An unset loadedFrom equals no path, so the first access loads too. Load works on GetState
    // directly; going through Values there would recurse.
    if (state.loadedFrom != Storage::persistentDataPath()) Preferences::Load();
    return state.values;
}

// Written with the fewest digits that read back as the same float, so the file says 0.1, not
// 0.10000000149011612; JSON has no infinities or NaN, so those are spelled out.
nlohmann::json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // Reading the digits back as a double matters because JSON numbers are stored as doubles: the
    // float 0.1 gives the text "0.1", and then the double that prints as 0.1. The buffer has no
    // terminator, so end marks its length.
    double shortest = 0.0;
    std::from_chars(digits, end, shortest);
    return shortest;
}

std::optional<float> FloatFromJson(const nlohmann::json& json) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    // Integers pass as well, so a hand-written 3 is read as 3.0.
    if (!json.is_number()) return std::nullopt;
    const double value = json.get<double>();
    // Checked before the cast, since converting a double beyond float's range is undefined. For
    // example, 1e39 is refused because the largest float is about 3.4e38.
    if (std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<int> IntFromJson(const nlohmann::json& json) {
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // gets its own range check. 3000000000 exceeds 2147483647 and is refused here, before it could
    // wrap in a cast; -3000000000 is refused below, and 5.0 is no integer at all.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(value);
    }
    if (!json.is_number_integer()) return std::nullopt;
    const auto value = json.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

nlohmann::json EntryToJson(const Value& value) {
    if (auto* number = std::get_if<int>(&value)) return {{"type", "int"}, {"value", *number}};
    if (auto* number = std::get_if<float>(&value))
        return {{"type", "float"}, {"value", FloatToJson(*number)}};
    return {{"type", "string"}, {"value", std::get<std::string>(value)}};
}

std::optional<Value> EntryFromJson(const nlohmann::json& entry) {
    // Exactly the two keys are accepted; an extra or absent one makes the entry invalid.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("value")) return std::nullopt;
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) return std::nullopt;
    const auto& value = entry["value"];
    if (*type == "int") {
        if (auto number = IntFromJson(value)) return *number;
    } else if (*type == "float") {
        if (auto number = FloatFromJson(value)) return *number;
    } else if (*type == "string" && value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

// The values in the file, or the reason it cannot be read as preferences.
std::variant<std::map<std::string, Value>, std::string> Parse(const std::string& text) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::string("not valid JSON");
    if (!json.is_object()) return std::string("not a JSON object");
    std::map<std::string, Value> values;
    for (const auto& [key, entry] : json.items()) {
        auto value = EntryFromJson(entry);
        // One bad entry rejects the whole file, so the caller never receives a partial set of
        // values.
        if (!value) return "the entry '" + key + "' is not a {\"type\", \"value\"} pair";
        values.emplace(key, std::move(*value));
    }
    return values;
}

void Set(const std::string& key, Value value) {
    // Assignment replaces the type along with the value: a SetFloat on a key that held an int
    // leaves a float.
    Values()[key] = std::move(value);
    Preferences::Save();
}

template <class T>
T Get(const std::string& key, const T& defaultValue) {
    const auto& values = Values();
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // The stored type must match exactly, with no conversion: GetFloat on a key saved by SetInt
    // returns the default.
    const auto* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

}  // namespace

void Preferences::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void Preferences::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    return Get(key, defaultValue);
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    return Get(key, defaultValue);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

std::optional<nlohmann::json> Preferences::GetJson(const std::string& key) {
    const auto& values = Values();
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    // Yields the form used in the file, so an infinite or NaN float arrives as a string such as
    // "Infinity".
    return EntryToJson(found->second)["value"];
}

bool Preferences::HasKey(const std::string& key) {
    return Values().contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    // An unknown key changes nothing, so the file is not rewritten.
    if (Values().erase(key) == 0) return;
    Save();
}

void Preferences::DeleteAll() {
    // Values brings the map up to the current folder before clearing. Save then finds the folder
    // unchanged and writes the empty map instead of loading the old file again.
    Values().clear();
    Save();
}

bool Preferences::Save() {
    auto json = nlohmann::json::object();
    for (const auto& [key, value] : Values()) json[key] = EntryToJson(value);
    // A string that is not UTF-8 cannot be written as JSON; its bad bytes become U+FFFD.
    const auto text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    // Returns the result of the write; the setters and deletes ignore it.
    return Storage::WriteAllText(fileName, text + "\n");
}

void Preferences::Load() {
    auto& state = GetState();
    state.values.clear();
    // Set before the file is read, so a folder without a file also counts as loaded and later
    // accesses do not try again.
    state.loadedFrom = Storage::persistentDataPath();
    auto text = Storage::ReadAllText(fileName);
    if (!text) return;
    auto parsed = Parse(*text);
    if (auto* values = std::get_if<std::map<std::string, Value>>(&parsed)) {
        state.values = std::move(*values);
        return;
    }
    const std::string bad = std::string(fileName) + ".bad";
    Log::Info("Preferences: {}/{} is malformed ({}); kept as {}, starting with no preferences",
              *state.loadedFrom, fileName, std::get<std::string>(parsed), bad);
    // Moving the file aside keeps its contents from being overwritten by the next Save.
    Storage::Rename(fileName, bad);
}

void Preferences::Reset() {
    // Forgets the folder and reads the file afresh; the values in memory are discarded, not saved.
    GetState().loadedFrom.reset();
    Load();
}

}  // namespace quill::platform

// The player's preferences: typed values by key, kept in prefs.json in the data folder and
// written at every change, so that nothing set is lost when the game is killed.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quill::platform {

class Preferences {
public:
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    // A missing key, or one holding another type, reads as the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // The value as a JSON number or string, whatever its type: for scenario expectations.
    static std::optional<nlohmann::json> GetJson(const std::string& key);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Every change already saves; this writes the file again. False (logged) when it fails.
    static bool Save();
    // Reads prefs.json from the data folder. A malformed file is moved aside to prefs.json.bad
    // and the store starts empty. Changing the data folder reloads by itself.
    static void Load();
    // App restart: forget everything in memory and read the file again.
    static void Reset();

    static constexpr const char* fileName = "prefs.json";
};

}  // namespace quill::platform

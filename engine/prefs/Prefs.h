#pragma once
// The preferences store: int, float and text values by key, kept in one JSON file
// ("<data folder>/prefs.json" for the shared store).
//   - Get answers the default (0, 0.0, "" unless given) for a missing key; a key holding another
//     type answers that type's zero value. A set replaces the key's value and type.
//   - Set and DeleteKey are visible at once; only Save writes the file, atomically (old or new file
//     after a crash at any moment). Unsaved changes may be lost on a crash.
//   - Keys of any length; values may be whole JSON documents; any bytes survive a save.
//   - A file that cannot be read is moved aside ("prefs.json.corrupt-<time>-<pid>") with an error
//     logged; the entries that could be read are kept, and nothing is lost on disk.
// Thread-safe; the game uses it from the main thread.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/Files.h"

namespace engine {

class Prefs {
public:
    static constexpr int kFormatVersion = 1;

    // Loads the file when it exists.
    explicit Prefs(std::string filePath);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Writes every value to the file. A failure is logged and answered; the values stay.
    FileResult Save();
    // Replaces the values by the file's (a missing file: none).
    void Reload();
    const std::string& filePath() const { return filePath_; }

    // The store the game's facades use, on "<data folder>/prefs.json", loaded on first use.
    static Prefs& Shared();
    // Points the shared store at a file and loads it (start-up once the data folder is known; tests).
    static void OpenShared(std::string filePath);

    // The file text for a set of values, and back (used by Save and Reload; tests feed it broken text).
    using Value = std::variant<int, float, std::string>;
    static std::string Serialize(const std::map<std::string, Value>& values);
    // Fills `values` with every readable entry; answers false with `error` when anything was wrong.
    static bool Deserialize(const std::string& text, std::map<std::string, Value>& values, std::string& error);

private:
    std::string filePath_;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
};

}  // namespace engine

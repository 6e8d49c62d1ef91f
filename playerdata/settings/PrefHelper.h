#pragma once
// The preferences store on plain key texts, with default values.
#include <string>

namespace Morvane {

class PrefHelper {
public:
    // A missing key first gets the default (as 1 or 0); then whether the stored integer is 1.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    // The stored value, or the default when the key is missing (nothing is written).
    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void Save();
};

}  // namespace Morvane

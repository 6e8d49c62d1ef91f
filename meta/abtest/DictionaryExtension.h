#pragma once
// Reads one remote switch: only a present key with a non-empty text form changes the target.
#include <map>
#include <string>

#include "sdk/core/PelValue.h"

namespace Brivo {

class DictionaryExtension {
public:
    using Dictionary = std::map<std::string, Pellon::PelValue>;
    static bool TryParse(const Dictionary& dic, const std::string& key, std::string& target);
    static bool TryParse(const Dictionary& dic, const std::string& key, int& target);
    static bool TryParse(const Dictionary& dic, const std::string& key, float& target);
    static bool TryParse(const Dictionary& dic, const std::string& key, double& target);
};

}  // namespace Brivo

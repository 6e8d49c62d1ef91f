/*
 * Reads a dictionary entry as text and converts that to the target's type, so all overloads share
 * one lookup and one rule for missing values.
 */
#include "meta/abtest/DictionaryExtension.h"

#include "engine/core/Log.h"
#include "sdk/core/Extension.h"

namespace Brivo {
namespace {

// The returned pointer refers to the caller's holder, which must outlive it. Null covers both a
// missing key and an empty text.
const std::string* Text(const DictionaryExtension::Dictionary& dic, const std::string& key, std::string& holder) {
    auto found = dic.find(key);
    if (found == dic.end()) return nullptr;
    holder = Pellon::ToText(found->second);
    if (holder.empty()) return nullptr;
    engine::Log::Info("获取云控的值成功" + key);
    return &holder;
}

}  // namespace

bool DictionaryExtension::TryParse(const Dictionary& dic, const std::string& key, std::string& target) {
    std::string holder;
    if (!Text(dic, key, holder)) return false;
    target = holder;
    return true;
}

bool DictionaryExtension::TryParse(const Dictionary& dic, const std::string& key, int& target) {
    std::string holder;
    if (!Text(dic, key, holder)) return false;
    // True means that a text was found, not that it was a number; the target takes whatever the
    // conversion yields.
    target = Pellon::Extension::ToPelInt(Pellon::PelValue(holder));
    return true;
}

bool DictionaryExtension::TryParse(const Dictionary& dic, const std::string& key, double& target) {
    std::string holder;
    if (!Text(dic, key, holder)) return false;
    target = Pellon::Extension::ToPelDouble(Pellon::PelValue(holder));
    return true;
}

bool DictionaryExtension::TryParse(const Dictionary& dic, const std::string& key, float& target) {
    double value = 0.0;
    // Goes through the double overload, so a failed lookup returns before the target is touched.
    if (!TryParse(dic, key, value)) return false;
    target = static_cast<float>(value);
    return true;
}

}  // namespace Brivo

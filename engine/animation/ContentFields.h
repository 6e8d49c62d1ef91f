#pragma once
// Strict readers for the animation module's JSON content: unknown members and wrong types are
// errors that say which member, so a typo in a controller never passes as a default.
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::detail {

// Throws unless `j` is an object whose members are all in `allowed`.
void CheckObject(const nlohmann::json& j, std::initializer_list<const char*> allowed, const std::string& what);
// The member as a finite number, or `fallback` when absent (required: absent is an error).
float ReadNumber(const nlohmann::json& j, const char* member, const std::string& what, bool required, float fallback = 0.0f);
std::string ReadText(const nlohmann::json& j, const char* member, const std::string& what, bool required);
bool ReadFlag(const nlohmann::json& j, const char* member, const std::string& what, bool fallback);
// The member as an array (empty when absent).
const nlohmann::json& ReadArray(const nlohmann::json& j, const char* member, const std::string& what);

}  // namespace engine::detail

#pragma once
// Checks content files the way the game reads them, so a broken file fails with its name: JSON
// parses, data assets fill their class, templates and scenes build their objects (switched off, in
// a scratch scene, destroyed again; no hook runs). Component and data-asset classes used by the
// files must be registered first.
#include <string>
#include <vector>

namespace engine {

class ContentCheck {
public:
    // Empty when the file is sound, else the error (naming the file).
    static std::string CheckFile(const std::string& key);
    // Every file of the content folder; one error per broken file.
    static std::vector<std::string> CheckAll();
};

}  // namespace engine

#include "framework/utils/BuiltinText.h"

#include <cstdlib>

#include "engine/platform/Files.h"

namespace MorvaneUtils {

// Reads the content folder directly until the asset store serves built-in resources.
std::optional<std::string> LoadBuiltinText(const std::string& name, std::string* error) {
    const char* root = std::getenv("BRIVO_CONTENT_DIR");
    const std::string path = std::string(root ? root : "content") + "/" + name + ".json";
    return engine::Files::ReadAllText(path, error);
}

}  // namespace MorvaneUtils

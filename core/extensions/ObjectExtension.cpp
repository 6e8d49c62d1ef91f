#include "core/extensions/ObjectExtension.h"

#include "core/logging/Log.h"

namespace Brivo {

void ObjectExtension::ReportBadJson(std::string_view json, const char* what) {
    constexpr std::size_t kShown = 200;  // enough to recognise the document in the log
    std::string shown(json.substr(0, kShown));
    if (json.size() > kShown) shown += "...";
    Varnel::Log::WriteError(std::string("FromJSON failed: ") + what + " in '" + shown + "'");
}

}  // namespace Brivo

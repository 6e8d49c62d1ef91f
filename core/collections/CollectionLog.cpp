// The containers' logged misuse, kept out of their headers.
#include <string>

#include "core/logging/Log.h"
#include "core/collections/Array.h"
#include "core/collections/List_int.h"

namespace Varnel::Collections::detail {

void LogIndexOob(std::int32_t index) { Log::WriteError("Index oob " + std::to_string(index)); }

void LogNegativeArrayIndex(std::int32_t index) { Log::WriteError("Negative index used in Array " + std::to_string(index)); }

}  // namespace Varnel::Collections::detail

#pragma once
#include <string>

namespace Pellon {

class SdkToast {
public:
    // Shows a toast through the facade; answers its id.
    static int Toast(const std::string& text, bool blocksRaycasts, float duration);
};

}  // namespace Pellon

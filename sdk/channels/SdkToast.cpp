#include "sdk/channels/SdkToast.h"

#include "sdk/core/PellonSdk.h"

namespace Pellon {

int SdkToast::Toast(const std::string& text, bool blocksRaycasts, float duration) {
    return PellonSdk::Instance()->ShowToast(text, blocksRaycasts, duration);
}

}  // namespace Pellon

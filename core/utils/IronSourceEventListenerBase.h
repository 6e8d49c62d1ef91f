#pragma once
// The ad network's event listener slot on the application root; its flags are plain stored values
// that nothing reads or writes.
#include "engine/scene/Component.h"

namespace Varnel::Base {

class IronSourceEventListenerBase : public engine::Component {
public:
    bool isInitialized = false;
    bool isLoadingInterstitial = false;
};

}  // namespace Varnel::Base

#pragma once
// A toggle whose value switches every graphic under its check graphic on or off (not only the check
// mark's fade), for checks drawn from several images.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace MorvaneUI {

class MultiImageToggle : public engine::Toggle {
public:
    // Active graphics under the check graphic (itself included), found on first use and cached.
    const std::vector<engine::Ref<engine::Graphic>>& OnGraphics();
    // The same under the target graphic; kept for authored looks, the value does not change them.
    const std::vector<engine::Ref<engine::Graphic>>& OffGraphics();

    void RefreshShow();
    void OnValueChange(bool isOn);

    void OnEnable() override;
    void OnDisable() override;

    static void Register();

private:
    std::vector<engine::Ref<engine::Graphic>> _offGraphics;
    std::vector<engine::Ref<engine::Graphic>> _onGraphics;
    engine::UIEvent<bool>::ListenerId listener_ = 0;
};

}  // namespace MorvaneUI

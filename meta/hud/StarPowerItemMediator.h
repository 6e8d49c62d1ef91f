#pragma once
// A slot of the HUD's stunt row: empty or filled. Its groups are authored on the item template.
#include "engine/core/Ref.h"
#include "framework/pool/PoolObject.h"

namespace engine {
class CanvasGroup;
}

namespace Brivo {

class StarPowerItemMediator : public MorvanePool::PoolObject {
public:
    engine::Ref<engine::CanvasGroup> imgStarPowerHide;
    engine::Ref<engine::CanvasGroup> imgStarPowerShow;

    void UpdateUI(bool isShow);
    bool IsLit() const;

    // Parts the template did not wire are found by their names.
    void OnPoolObjectCreate() override;

    static void Register();
};

}  // namespace Brivo

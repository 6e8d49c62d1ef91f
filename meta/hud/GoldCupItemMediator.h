#pragma once
// A cup slot of the HUD's cup row: empty or filled. Its groups are authored on the item template.
#include "engine/core/Ref.h"
#include "framework/pool/PoolObject.h"

namespace engine {
class CanvasGroup;
}

namespace Brivo {

class GoldCupItemMediator : public MorvanePool::PoolObject {
public:
    engine::Ref<engine::CanvasGroup> imgGoldHideCanvasGroup;
    engine::Ref<engine::CanvasGroup> imgGoldShowCanvasGroup;

    void UpdateUI(bool isShow);
    bool IsLit() const;

    // Parts the template did not wire are found by their names.
    void OnPoolObjectCreate() override;

    static void Register();
};

}  // namespace Brivo

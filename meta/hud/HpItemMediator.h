#pragma once
// A heart of the HUD's heart row: full or empty. Its groups are authored on the item template.
#include "engine/core/Ref.h"
#include "framework/pool/PoolObject.h"

namespace engine {
class CanvasGroup;
}

namespace Brivo {

class HpItemMediator : public MorvanePool::PoolObject {
public:
    engine::Ref<engine::CanvasGroup> imgHpItemHide;
    engine::Ref<engine::CanvasGroup> imgHpItemShow;

    void UpdateUI(bool isShow);
    bool IsLit() const;

    // Parts the template did not wire are found by their names.
    void OnPoolObjectCreate() override;

    static void Register();
};

}  // namespace Brivo

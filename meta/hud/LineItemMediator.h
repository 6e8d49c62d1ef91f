#pragma once
// The separator between two words of the HUD's word row, coloured when the word before it is done.
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "framework/pool/PoolObject.h"

namespace engine {
class Image;
}

namespace Brivo {

class LineItemMediator : public MorvanePool::PoolObject {
public:
    glm::vec4 showColor{1.0f, 0.85f, 0.2f, 1.0f};
    glm::vec4 hideColor{1.0f, 1.0f, 1.0f, 0.35f};
    engine::Ref<engine::Image> ImgLine;

    void UpdateUI(bool isShow);
    bool IsLit() const { return lit_; }

    // Parts the template did not wire are found by their names.
    void OnPoolObjectCreate() override;

    static void Register();

private:
    bool lit_ = false;
};

}  // namespace Brivo

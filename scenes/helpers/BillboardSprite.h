#pragma once
// A quad that always faces the active camera and plays a sprite-sheet animation. Billboards along the
// track start at different images: the starting image runs through the sheet once over every
// `AnimationLengthWorldSpaceZ` metres of world z, so neighbours do not flicker in step.
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace Brivo {

class BillboardSprite : public engine::Component {
public:
    // Where a sheet image starts.
    struct SheetCell {
        std::int32_t index = 0;
        std::int32_t row = 0;
        std::int32_t col = 0;
    };

    float AnimDuration = 1.0f / 30.0f;
    std::int32_t AnimationImages = 36;
    std::int32_t TilingX = 1;
    std::int32_t TilingY = 1;
    float AnimationLengthWorldSpaceZ = 5;

    engine::Ref<engine::Transform> MyTransform;
    std::shared_ptr<engine::Material> MyMaterial;
    float Elapsed = 0;
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    std::int32_t Index = 0;
    std::int32_t ResetIndex = 0;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // The starting image of a billboard at world z; any z (negative included) gives an image of the
    // sheet. Sheets of fewer than one column, row or image count as one.
    static SheetCell StartingCell(float z, float animationLength, std::int32_t images, std::int32_t tilingX);
    // The main texture offset of a cell.
    static glm::vec2 CellOffset(std::int32_t row, std::int32_t col, std::int32_t tilingX, std::int32_t tilingY);

    static void Register();

private:
    void AdvanceAnimation(float deltaTime);
};

}  // namespace Brivo

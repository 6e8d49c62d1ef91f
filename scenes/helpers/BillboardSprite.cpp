/*
 * Turns a quad towards the active camera and steps its main texture through the images of a sheet.
 * Start caches the transform and material, OnEnable rewinds playback, and Update picks the
 * starting cell once, turns the quad and then advances the animation. Index, Row and Col describe
 * the same image and must change together: the offset comes from Row and Col, while the last image
 * is found by Index.
 */
#include "scenes/helpers/BillboardSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Brivo {

namespace {

// Scale in xy, offset in zw: the sheet image the quad shows.
constexpr const char* kMainTextureTransform = "_MainTex_ST";

}  // namespace

// With z = -1, a length of 5, 36 images and 6 columns, the remainder -1 becomes 4, 4 / 5 * 36 =
// 28.8 gives index 28, and that is row 4, column 4. A single image, a length that is not positive
// or a z that is not finite gives cell 0.
BillboardSprite::SheetCell BillboardSprite::StartingCell(float z, float animationLength, std::int32_t images,
                                                         std::int32_t tilingX) {
    SheetCell cell;
    if (images <= 1 || !(animationLength > 0) || !std::isfinite(z)) return cell;
    // The remainder is taken towards minus infinity: a billboard behind the origin (negative z) must
    // also start on an image of the sheet, not before its first.
    float along = std::fmod(z, animationLength);
    if (along < 0) along += animationLength;
    const auto index = static_cast<std::int32_t>(std::floor(along / animationLength * static_cast<float>(images)));
    // For a tiny negative z the addition above can round to the full length, which would give
    // index `images`, one past the last.
    cell.index = std::clamp(index, 0, images - 1);
    const std::int32_t columns = std::max(tilingX, 1);
    cell.row = cell.index / columns;
    cell.col = cell.index % columns;
    return cell;
}

glm::vec2 BillboardSprite::CellOffset(std::int32_t row, std::int32_t col, std::int32_t tilingX, std::int32_t tilingY) {
    return {static_cast<float>(col) / static_cast<float>(std::max(tilingX, 1)),
            static_cast<float>(row) / static_cast<float>(std::max(tilingY, 1))};
}

void BillboardSprite::Start() {
    MyTransform = transform();
    // A single image never reaches AdvanceAnimation, so its material is not needed.
    if (AnimationImages <= 1) return;
    if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) MyMaterial = renderer->material();
}

void BillboardSprite::OnEnable() {
    Elapsed = 0;
    Row = Col = Index = 0;
    // Update counts this down and picks the starting cell when it reaches 0; until then the sheet
    // plays from cell 0.
    ResetIndex = 2;
}

void BillboardSprite::Update() {
    engine::Transform* self = MyTransform.Get();
    if (!self) return;
    if (AnimationImages > 1 && ResetIndex > 0) {
        --ResetIndex;
        // The second frame after enabling: the track has placed the billboard by then.
        if (ResetIndex == 0) {
            const SheetCell cell = StartingCell(self->position().z, AnimationLengthWorldSpaceZ, AnimationImages, TilingX);
            Index = cell.index;
            Row = cell.row;
            Col = cell.col;
        }
    }
    if (engine::Camera* camera = RunContext::Current().Host().ActiveCamera()) {
        const glm::vec3 forward = self->position() - camera->transform()->position();
        // At zero distance there is no direction to look along, so the old rotation stays.
        if (glm::dot(forward, forward) > 0) self->setRotation(engine::Transform::LookRotation(forward));
    }
    if (AnimationImages > 1) AdvanceAnimation(engine::Time::deltaTime());
}

void BillboardSprite::AdvanceAnimation(float deltaTime) {
    Elapsed += deltaTime;
    if (Elapsed >= AnimDuration) {
        // The remainder is kept so that the average rate holds, but a call moves on by one image
        // at most; a long frame is caught up over the following ones.
        Elapsed -= AnimDuration;
        if (++Col >= TilingX) {
            Col = 0;
            if (++Row >= TilingY) Row = 0;
        }
        // Ends a sheet whose last row is not full: with 10 images in 4 columns, row 2, column 1 is
        // followed by cell 0, not by an empty cell.
        if (++Index >= AnimationImages) Index = Row = Col = 0;
    }
    if (engine::Material* material = MyMaterial.get()) {
        glm::vec4 st = material->HasProperty(kMainTextureTransform) ? material->GetVector(kMainTextureTransform)
                                                                     : glm::vec4(1.0f, 1.0f, 0.0f, 0.0f);
        const glm::vec2 offset = CellOffset(Row, Col, TilingX, TilingY);
        // Only the offset is replaced; the scale in xy stays as the material has it.
        st.z = offset.x;
        st.w = offset.y;
        material->SetVector(kMainTextureTransform, st);
    }
}

void BillboardSprite::Register() {
    engine::RegisterComponent<BillboardSprite>("BillboardSprite")
        .Field("AnimDuration", &BillboardSprite::AnimDuration)
        .Field("AnimationImages", &BillboardSprite::AnimationImages)
        .Field("TilingX", &BillboardSprite::TilingX)
        .Field("TilingY", &BillboardSprite::TilingY)
        .Field("AnimationLengthWorldSpaceZ", &BillboardSprite::AnimationLengthWorldSpaceZ);
}

}  // namespace Brivo

#pragma once
// A progress fill drawn as a parallelogram: the image's simple quad with both ends slanted by
// `angle` degrees, filled from its left end to `progress` (drawn clamped to 0..1, stored as set).
// Sliced, tiled and filled images, and images without a sprite, draw as ordinary images.
#include <array>
#include <vector>

#include "engine/ui/Image.h"

namespace MorvaneUI {

class RhombusProgress : public engine::Image {
public:
    float progress() const { return m_Progress; }
    void setProgress(float value);
    float angle() const { return m_Angle; }
    void setAngle(float value);

    // The vertex at share `process` (clamped to 0..1) of the way from `start` to `end`: position,
    // first texture coordinates and colour; everything else zero.
    static engine::UIVertex SampleVertex(const engine::UIVertex& start, const engine::UIVertex& end, float process);

    static const std::array<int, 6> indices;

    static void Register();

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    float m_Progress = 1.0f;
    float m_Angle = 30.0f;
    std::array<engine::UIVertex, 4> _rendererVertex{};
    std::vector<engine::UIVertex> _vertices;
};

}  // namespace MorvaneUI

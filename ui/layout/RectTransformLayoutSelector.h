/*
 * Describes a component that keeps several stored layouts and a bit mask choosing which rect
 * properties take part. The mask helpers work only on CullingMask, so they can be called before
 * Root is assigned.
 */
#pragma once
// Several stored layouts of one rect transform, switched by name or index; applying one sets only the
// properties selected in CullingMask. Misuse throws std::runtime_error with the framework's texts.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace MorvaneUI {

class RectTransformLayoutSelector : public engine::Component {
public:
    // Every value is its own bit, so choices combine by or: AnchorMin with Pivot is 4 + 16 = 20.
    enum PropertyType : int {
        AnchoredPosition3D = 1,
        SizeDelta = 2,
        AnchorMin = 4,
        AnchorMax = 8,
        Pivot = 16,
        LocalEulerAngles = 32,
        LocalScale = 64,
    };

    // A default entry is a rect of no size, anchored and pivoted at 0.5, unrotated and at scale 1.
    struct LayoutData {
        std::string Name;
        glm::vec3 AnchoredPosition3D{0.0f};
        glm::vec2 SizeDelta{0.0f};
        glm::vec2 AnchorMin{0.5f};
        glm::vec2 AnchorMax{0.5f};
        glm::vec2 Pivot{0.5f};
        glm::vec3 LocalEulerAngles{0.0f};
        glm::vec3 LocalScale{1.0f};
    };

    static const std::vector<PropertyType> PropertyTypes;

    engine::Ref<engine::RectTransform> Root;
    // -1 has every bit set, so all the properties take part until the mask is narrowed.
    int CullingMask = -1;
    std::vector<LayoutData> Layouts;

    void SetLayout(const std::string& layoutName);
    void SetLayout(const LayoutData& data);
    void SetLayout(int index);
    void AddLayout();
    void UpdateLayout(int index);
    void RemoveLayout(int index);

    // With a mask of 20, Pivot gives 16 & 20 = 16 (true) and SizeDelta 2 & 20 = 0 (false). The
    // result also stays positive for a mask of -1, since the type values are positive.
    bool IsContain(PropertyType type) const { return (type & CullingMask) > 0; }
    void SetMask(PropertyType type, bool isOn);
    void Nothing() { CullingMask = 0; }
    void Everything() { CullingMask = -1; }
    std::string GetCullMaskString() const;

    void Awake() override;

    static void Register();

private:
    engine::RectTransform* RequireRoot() const;
    LayoutData Capture(const std::string& name) const;
};

}  // namespace MorvaneUI

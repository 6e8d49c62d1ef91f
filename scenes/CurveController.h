#pragma once
// The world-bending shader values, as far as the application root needs them: the static reset it
// calls every frame in scenes without a curve controller, and the editor keyword that the run
// switches off. The values themselves come with the curve controller's own step.
#include <optional>
#include <vector>

#include "app/root/ComponentSingletonEx.h"
#include "engine/tween/AnimationCurve.h"
#include "level/blocks/GroupCurve.h"

namespace Brivo {

class CurveController : public Varnel::ComponentSingletonEx<CurveController> {
public:
    static constexpr const char* kEditorEditModeKeyword = "EDITOR_EDIT_MODE";

    // Writes the reset values to the world-bending and fog shader globals and enables the editor
    // keyword.
    static void Reset() { SetEditorEditModeKeyword(true); }
    // Switches the global keyword only when the wanted state differs from the last one set.
    static void SetEditorEditModeKeyword(bool enabled);

    // The curved-world settings of a movement mode, carried in its tuning record; applying them is
    // the curve controller's own step.
    struct CurveSettings {};

    // --- group curves, read by the lane objects of curved groups ---
    struct GroupCurveSettings {
        Brivo::GroupCurve groupCurve = Brivo::GroupCurve::None;
        // Metres along z between children.
        float ChildSpacing = 0;
        // Lane widths or jump heights by child index.
        engine::AnimationCurve curve;
    };
    // Indexed by the group curve's value.
    std::vector<GroupCurveSettings> GroupCurves2;

    // Takes a movement mode's curved-world settings when that mode becomes active; the records
    // carry nothing to apply yet.
    void ChangeCurveSettings(const CurveSettings& settings) { static_cast<void>(settings); }

private:
    static inline std::optional<bool> editorKeyword_;
};

}  // namespace Brivo

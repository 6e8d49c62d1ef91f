/*
 * Remembers the last keyword state in an optional that is empty at first, so the first call
 * reaches the shader system whichever state it asks for.
 */
#include "scenes/CurveController.h"

#include "engine/render/Shader.h"

namespace Brivo {

void CurveController::SetEditorEditModeKeyword(bool enabled) {
    if (editorKeyword_ == enabled) return;
    editorKeyword_ = enabled;
    if (enabled)
        engine::Shader::EnableKeyword(kEditorEditModeKeyword);
    else
        engine::Shader::DisableKeyword(kEditorEditModeKeyword);
}

}  // namespace Brivo

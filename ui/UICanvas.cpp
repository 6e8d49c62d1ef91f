/*
 * Gathers the engine components of a layer canvas and describes the class to the content loader.
 * Values read from content come first: Awake looks up on the object just those references that are
 * still empty.
 */
#include "ui/UICanvas.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIFieldCodecs.h"

namespace MorvaneUI {

// Overwrites the four references unconditionally, so a component missing from the object leaves
// its reference empty even if it was set before. Layer and Mode are not touched.
void UICanvas::LoadComponent() {
    Canvas = GetComponent<engine::Canvas>();
    CanvasScaler = GetComponent<engine::CanvasScaler>();
    GraphicRaycaster = GetComponent<engine::GraphicRaycaster>();
    CanvasGroup = GetComponent<engine::CanvasGroup>();
}

void UICanvas::Awake() {
    if (!Canvas) Canvas = GetComponent<engine::Canvas>();
    if (!CanvasScaler) CanvasScaler = GetComponent<engine::CanvasScaler>();
    if (!GraphicRaycaster) GraphicRaycaster = GetComponent<engine::GraphicRaycaster>();
    if (!CanvasGroup) CanvasGroup = GetComponent<engine::CanvasGroup>();
}

// The quoted names are the keys content is read by, so renaming one breaks existing canvas
// templates.
void UICanvas::Register() {
    using engine::uifields::Field;
    engine::RegisterComponent<UICanvas>("UICanvas")
        .Custom(Field<UICanvas>("Canvas", &UICanvas::Canvas))
        .Custom(Field<UICanvas>("CanvasScaler", &UICanvas::CanvasScaler))
        .Custom(Field<UICanvas>("GraphicRaycaster", &UICanvas::GraphicRaycaster))
        .Custom(Field<UICanvas>("CanvasGroup", &UICanvas::CanvasGroup))
        .Custom(Field<UICanvas>("Layer", &UICanvas::Layer))
        .Custom(Field<UICanvas>("Mode", &UICanvas::Mode));
}

}  // namespace MorvaneUI

/*
 * Binds the UI component types to names, and their members to the keys under which content stores
 * them. RegisterUIComponents forwards to UITypes::RegisterAll, which goes through the types in
 * turn; UITypes is a friend of RectTransform, which lets it take pointers to private members such
 * as anchorMin_. Most fields go through the Field helper, while the canvas camera has its own
 * reader and writer because it is stored as an object path. Types with a shared set of fields pass
 * their builder to a helper first and then add their own.
 */
#include "engine/ui/RegisterUIComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIFieldCodecs.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// The camera is whichever component on the object at the path can serve canvases.
ComponentField UITypes::WorldCameraField() {
    // The field is a key with two functions: the first reads JSON into the canvas and queues the
    // path lookup, the second turns the reference back into a path.
    return {"worldCamera",
            [](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
                auto& canvas = static_cast<Canvas&>(c);
                // Cleared before any check, so null, or a path to an object without a camera,
                // leaves the canvas with no camera instead of the one it had before.
                canvas.worldCamera_.Reset();
                if (j.is_null()) return;
                // A value of the wrong type throws right here, while a path that leads nowhere
                // throws only when the deferred lookup runs.
                if (!j.is_string()) throw std::runtime_error("field \"worldCamera\": expected an object path, found " + j.dump());
                const std::string path = j.get<std::string>();
                Ref<Component>* slot = &canvas.worldCamera_;
                const FieldContext* context = &ctx;
                // The lookup waits because the object at the path may not exist yet while fields
                // are being read. The lambda keeps raw pointers to the canvas's slot and to the
                // context, so both must still be alive when it runs; the path is captured by value
                // because the local string ends with this call.
                ctx.Defer([slot, context, path] {
                    SceneObject* o = context->Resolve(path);
                    if (!o) throw std::runtime_error("field \"worldCamera\": no object at path \"" + path + "\"");
                    // The first match in component order wins. The cast is only a test: what the
                    // slot stores is the Component itself, so any component type that also derives
                    // from CanvasCamera will do.
                    for (const auto& comp : o->components())
                        if (dynamic_cast<CanvasCamera*>(comp.get())) {
                            *slot = comp.get();
                            return;
                        }
                    // A camera the canvas cannot use yet: kept as the object's first component
                    // would be wrong, so the canvas stays an overlay.
                });
            },
            [](const Component& c, const FieldContext& ctx) -> nlohmann::json {
                const Component* cam = static_cast<const Canvas&>(c).worldCamera_.Get();
                // An empty reference, or a component that has no object, is written as null, which
                // the reader takes as no camera.
                if (!cam || !cam->gameObject()) return nullptr;
                const auto path = ctx.PathOf(cam->gameObject());
                // A default-constructed json is null, so an object for which PathOf finds no path
                // is written the same way as no camera.
                return path ? nlohmann::json(*path) : nlohmann::json();
            }};
}

// The key strings are the format of authored content: renaming one breaks content that uses it,
// while a member can be renamed freely as long as its key stays. To add a field, extend the type's
// chain, or the helper if every type using that helper should get it.
void UITypes::RegisterAll() {
    using uifields::Field;
    // Only the five authored values are bound; the cached parent, written_ and the sync marks are
    // working state. The fields point at the members and not at the setters, so reading them does
    // not run the tree sync of Change.
    RegisterComponent<RectTransform>("RectTransform")
        .Custom(Field<RectTransform>("anchorMin", &RectTransform::anchorMin_))
        .Custom(Field<RectTransform>("anchorMax", &RectTransform::anchorMax_))
        .Custom(Field<RectTransform>("anchoredPosition", &RectTransform::anchoredPosition_))
        .Custom(Field<RectTransform>("sizeDelta", &RectTransform::sizeDelta_))
        .Custom(Field<RectTransform>("pivot", &RectTransform::pivot_));

    // The camera is the one field here that cannot use Field, since its value has to be looked up
    // by path.
    RegisterComponent<Canvas>("Canvas")
        .Custom(Field<Canvas>("renderMode", &Canvas::renderMode_))
        .Custom(WorldCameraField())
        .Custom(Field<Canvas>("planeDistance", &Canvas::planeDistance_))
        .Custom(Field<Canvas>("sortingOrder", &Canvas::sortingOrder_))
        .Custom(Field<Canvas>("overrideSorting", &Canvas::overrideSorting_));

    RegisterComponent<CanvasScaler>("CanvasScaler")
        .Custom(Field<CanvasScaler>("uiScaleMode", &CanvasScaler::uiScaleMode_))
        .Custom(Field<CanvasScaler>("scaleFactor", &CanvasScaler::scaleFactor_))
        .Custom(Field<CanvasScaler>("referenceResolution", &CanvasScaler::referenceResolution_))
        .Custom(Field<CanvasScaler>("screenMatchMode", &CanvasScaler::screenMatchMode_))
        .Custom(Field<CanvasScaler>("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_))
        .Custom(Field<CanvasScaler>("physicalUnit", &CanvasScaler::physicalUnit_))
        .Custom(Field<CanvasScaler>("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI_))
        .Custom(Field<CanvasScaler>("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI_))
        .Custom(Field<CanvasScaler>("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_));

    RegisterComponent<CanvasGroup>("CanvasGroup")
        .Custom(Field<CanvasGroup>("alpha", &CanvasGroup::alpha_))
        .Custom(Field<CanvasGroup>("interactable", &CanvasGroup::interactable_))
        .Custom(Field<CanvasGroup>("blocksRaycasts", &CanvasGroup::blocksRaycasts_))
        .Custom(Field<CanvasGroup>("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_));

    RegisterComponent<GraphicRaycaster>("GraphicRaycaster")
        .Custom(Field<GraphicRaycaster>("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics_));

    {
        // The builder is named so that it can be handed to a helper, and the block lets each type
        // reuse the name b. Image gets its whole list from ImageFields.
        auto b = RegisterComponent<Image>("Image");
        ImageFields(b);
    }
    {
        // RawImage and Text both start from GraphicFields, so a field added there reaches both
        // types.
        auto b = RegisterComponent<RawImage>("RawImage");
        GraphicFields(b);
        b.Custom(Field<RawImage>("texture", &RawImage::texture_))
            .Custom(Field<RawImage>("textureSize", &RawImage::textureSize_))
            .Custom(Field<RawImage>("uvRect", &RawImage::uvRect_));
    }
    {
        auto b = RegisterComponent<Text>("Text");
        GraphicFields(b);
        b.Custom(Field<Text>("text", &Text::text_))
            .Custom(Field<Text>("font", &Text::font_))
            .Custom(Field<Text>("fontSize", &Text::fontSize_))
            .Custom(Field<Text>("fontStyle", &Text::fontStyle_))
            .Custom(Field<Text>("lineSpacing", &Text::lineSpacing_))
            .Custom(Field<Text>("supportRichText", &Text::supportRichText_))
            .Custom(Field<Text>("alignment", &Text::alignment_))
            .Custom(Field<Text>("horizontalOverflow", &Text::horizontalOverflow_))
            .Custom(Field<Text>("verticalOverflow", &Text::verticalOverflow_));
    }
    {
        // Button adds nothing to the fields it shares with Slider and Scrollbar through
        // SelectableFields.
        auto b = RegisterComponent<Button>("Button");
        SelectableFields(b);
    }
    {
        auto b = RegisterComponent<Toggle>("Toggle");
        ToggleFields(b);
    }
    RegisterComponent<ToggleGroup>("ToggleGroup").Custom(Field<ToggleGroup>("allowSwitchOff", &ToggleGroup::allowSwitchOff_));
    {
        auto b = RegisterComponent<Slider>("Slider");
        SelectableFields(b);
        b.Custom(Field<Slider>("fillRect", &Slider::fillRect_))
            .Custom(Field<Slider>("handleRect", &Slider::handleRect_))
            .Custom(Field<Slider>("direction", &Slider::direction_))
            .Custom(Field<Slider>("minValue", &Slider::minValue_))
            .Custom(Field<Slider>("maxValue", &Slider::maxValue_))
            .Custom(Field<Slider>("wholeNumbers", &Slider::wholeNumbers_))
            .Custom(Field<Slider>("value", &Slider::value_));
    }
    {
        // Keys such as value, direction and handleRect appear on Slider as well; they do not
        // clash, because each chain belongs to one type.
        auto b = RegisterComponent<Scrollbar>("Scrollbar");
        SelectableFields(b);
        b.Custom(Field<Scrollbar>("handleRect", &Scrollbar::handleRect_))
            .Custom(Field<Scrollbar>("direction", &Scrollbar::direction_))
            .Custom(Field<Scrollbar>("value", &Scrollbar::value_))
            .Custom(Field<Scrollbar>("size", &Scrollbar::size_))
            .Custom(Field<Scrollbar>("numberOfSteps", &Scrollbar::numberOfSteps_));
    }
    // Settings and references are bound, but not the velocity or the drag state that ScrollRect
    // keeps while it runs, so those never become part of content.
    RegisterComponent<ScrollRect>("ScrollRect")
        .Custom(Field<ScrollRect>("content", &ScrollRect::content_))
        .Custom(Field<ScrollRect>("viewport", &ScrollRect::viewport_))
        .Custom(Field<ScrollRect>("horizontal", &ScrollRect::horizontal_))
        .Custom(Field<ScrollRect>("vertical", &ScrollRect::vertical_))
        .Custom(Field<ScrollRect>("movementType", &ScrollRect::movementType_))
        .Custom(Field<ScrollRect>("elasticity", &ScrollRect::elasticity_))
        .Custom(Field<ScrollRect>("inertia", &ScrollRect::inertia_))
        .Custom(Field<ScrollRect>("decelerationRate", &ScrollRect::decelerationRate_))
        .Custom(Field<ScrollRect>("scrollSensitivity", &ScrollRect::scrollSensitivity_))
        .Custom(Field<ScrollRect>("horizontalScrollbar", &ScrollRect::horizontalScrollbar_))
        .Custom(Field<ScrollRect>("verticalScrollbar", &ScrollRect::verticalScrollbar_));
    {
        // The horizontal and vertical groups share LineLayoutFields and so accept the same keys.
        auto b = RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        LineLayoutFields(b);
    }
    {
        auto b = RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
        LineLayoutFields(b);
    }
    {
        // The grid uses LayoutGroupFields instead of the helper for lines, and binds a spacing
        // member of its own.
        auto b = RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
        LayoutGroupFields(b);
        b.Custom(Field<GridLayoutGroup>("startCorner", &GridLayoutGroup::startCorner_))
            .Custom(Field<GridLayoutGroup>("startAxis", &GridLayoutGroup::startAxis_))
            .Custom(Field<GridLayoutGroup>("cellSize", &GridLayoutGroup::cellSize_))
            .Custom(Field<GridLayoutGroup>("spacing", &GridLayoutGroup::spacing_))
            .Custom(Field<GridLayoutGroup>("constraint", &GridLayoutGroup::constraint_))
            .Custom(Field<GridLayoutGroup>("constraintCount", &GridLayoutGroup::constraintCount_));
    }
    RegisterComponent<ContentSizeFitter>("ContentSizeFitter")
        .Custom(Field<ContentSizeFitter>("horizontalFit", &ContentSizeFitter::horizontalFit_))
        .Custom(Field<ContentSizeFitter>("verticalFit", &ContentSizeFitter::verticalFit_));
    RegisterComponent<LayoutElement>("LayoutElement")
        .Custom(Field<LayoutElement>("ignoreLayout", &LayoutElement::ignoreLayout_))
        .Custom(Field<LayoutElement>("minWidth", &LayoutElement::minWidth_))
        .Custom(Field<LayoutElement>("minHeight", &LayoutElement::minHeight_))
        .Custom(Field<LayoutElement>("preferredWidth", &LayoutElement::preferredWidth_))
        .Custom(Field<LayoutElement>("preferredHeight", &LayoutElement::preferredHeight_))
        .Custom(Field<LayoutElement>("flexibleWidth", &LayoutElement::flexibleWidth_))
        .Custom(Field<LayoutElement>("flexibleHeight", &LayoutElement::flexibleHeight_))
        .Custom(Field<LayoutElement>("layoutPriority", &LayoutElement::layoutPriority_));
    // The key firstSelectedGameObject differs from its member, firstSelected_; content uses the
    // key.
    RegisterComponent<EventSystem>("EventSystem")
        .Custom(Field<EventSystem>("pixelDragThreshold", &EventSystem::pixelDragThreshold_))
        .Custom(Field<EventSystem>("sendNavigationEvents", &EventSystem::sendNavigationEvents_))
        .Custom(Field<EventSystem>("firstSelectedGameObject", &EventSystem::firstSelected_));
    // No fields to bind: the registration only makes the type known by its name.
    RegisterComponent<PointerInputModule>("PointerInputModule");
    RegisterComponent<Mask>("Mask").Custom(Field<Mask>("showMaskGraphic", &Mask::showMaskGraphic_));
    RegisterComponent<RectMask2D>("RectMask2D").Custom(Field<RectMask2D>("padding", &RectMask2D::padding_));
}


// Callers see just this function in the header, so they need neither UITypes nor the component
// headers.
void RegisterUIComponents() { UITypes::RegisterAll(); }

}  // namespace engine

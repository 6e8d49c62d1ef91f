/*
 * Adds the serialised fields of the UI base classes to a component type's builder, one template
 * per class. Each call pairs a JSON name with a member pointer through uifields::Field, which
 * picks the codec from the member's type. The templates for derived classes first call the one for
 * their base, so a registration calls the most derived one that fits and then adds its own fields.
 * Reading a field later writes straight to the member and runs no setter.
 */
#pragma once
// The serialised fields of the canvas UI's base types, for RegisterComponent builders: the engine's
// own registration uses them, and so do controls derived outside the engine (a scaling button
// registers the button's fields, then its own).
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFieldCodecs.h"

namespace engine {

// T is the component type being registered and must be, or derive from, the class whose members
// are listed; Field's static_assert stops the build otherwise. Access to a member is checked where
// its pointer is formed, so this struct needs access to those members while Field and the codecs
// do not.
struct UITypes {
    template <class T>
    static void GraphicFields(ComponentTypeBuilder<T>& b) {
        b.Custom(uifields::Field<T>("color", &Graphic::color_))
            .Custom(uifields::Field<T>("raycastTarget", &Graphic::raycastTarget_))
            .Custom(uifields::Field<T>("raycastPadding", &Graphic::raycastPadding_));
    }

    // "transition" and "navigationMode" are read from the JSON as their codecs' types require,
    // while "colors" and "spriteState" are objects that may list only the parts to change.
    template <class T>
    static void SelectableFields(ComponentTypeBuilder<T>& b) {
        b.Custom(uifields::Field<T>("interactable", &Selectable::interactable_))
            .Custom(uifields::Field<T>("transition", &Selectable::transition_))
            .Custom(uifields::Field<T>("colors", &Selectable::colors_))
            .Custom(uifields::Field<T>("spriteState", &Selectable::spriteState_))
            .Custom(uifields::Field<T>("navigationMode", &Selectable::navigationMode_))
            .Custom(uifields::Field<T>("targetGraphic", &Selectable::targetGraphic_));
    }

    // LineLayoutFields already includes these two, so a type registered through it must not add
    // them again.
    template <class T>
    static void LayoutGroupFields(ComponentTypeBuilder<T>& b) {
        b.Custom(uifields::Field<T>("padding", &LayoutGroup::padding_))
            .Custom(uifields::Field<T>("childAlignment", &LayoutGroup::childAlignment_));
    }

    template <class T>
    static void LineLayoutFields(ComponentTypeBuilder<T>& b) {
        // The base group's padding and alignment come first, then the fields of the line layout
        // itself.
        LayoutGroupFields(b);
        using G = HorizontalOrVerticalLayoutGroup;
        b.Custom(uifields::Field<T>("spacing", &G::spacing_))
            .Custom(uifields::Field<T>("childForceExpandWidth", &G::childForceExpandWidth_))
            .Custom(uifields::Field<T>("childForceExpandHeight", &G::childForceExpandHeight_))
            .Custom(uifields::Field<T>("childControlWidth", &G::childControlWidth_))
            .Custom(uifields::Field<T>("childControlHeight", &G::childControlHeight_))
            .Custom(uifields::Field<T>("childScaleWidth", &G::childScaleWidth_))
            .Custom(uifields::Field<T>("childScaleHeight", &G::childScaleHeight_))
            .Custom(uifields::Field<T>("reverseArrangement", &G::reverseArrangement_));
    }

    template <class T>
    static void ImageFields(ComponentTypeBuilder<T>& b) {
        // An image is a graphic too, so colour and ray settings are added here and need no
        // separate GraphicFields call.
        GraphicFields(b);
        b.Custom(uifields::Field<T>("sprite", &Image::sprite_))
            .Custom(uifields::Field<T>("type", &Image::type_))
            .Custom(uifields::Field<T>("preserveAspect", &Image::preserveAspect_))
            .Custom(uifields::Field<T>("fillCenter", &Image::fillCenter_))
            .Custom(uifields::Field<T>("fillMethod", &Image::fillMethod_))
            .Custom(uifields::Field<T>("fillAmount", &Image::fillAmount_))
            .Custom(uifields::Field<T>("fillClockwise", &Image::fillClockwise_))
            .Custom(uifields::Field<T>("fillOrigin", &Image::fillOrigin_))
            .Custom(uifields::Field<T>("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier_));
    }

    template <class T>
    static void ToggleFields(ComponentTypeBuilder<T>& b) {
        // Brings in the selectable's fields, "targetGraphic" among them; the toggle's own
        // "graphic" below is a separate member.
        SelectableFields(b);
        b.Custom(uifields::Field<T>("isOn", &Toggle::isOn_))
            .Custom(uifields::Field<T>("toggleTransition", &Toggle::toggleTransition_))
            .Custom(uifields::Field<T>("graphic", &Toggle::graphic_))
            .Custom(uifields::Field<T>("group", &Toggle::group_));
    }

    static ComponentField WorldCameraField();
    static void RegisterAll();
};

}  // namespace engine

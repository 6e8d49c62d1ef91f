#pragma once
// The canvas UI: a model of screen UI made of components on scene objects, complete for layout and
// hit testing; drawing comes from the render back end later.
//
// Promises:
// - RectTransform beside each UI object's Transform: anchors, pivot, anchored position and size
//   delta against the parent's rect, derived local position, world corners, screen-point conversions.
// - Canvas (overlay, camera with a CanvasCamera, world), sort order and sorting override; CanvasScaler
//   from a screen size set by whoever knows it; CanvasGroup alpha, interaction and ray blocking.
// - Graphics (Image, RawImage, Text with rich text and a fixed-advance metric) with colour, ray target
//   flag and a mesh hook; controls (Button, Toggle, Slider, Scrollbar, ScrollRect) on Selectable with
//   its five states; layout groups, size fitter, layout element, immediate and per-frame rebuilds.
// - EventSystem (current one settable), raycasts of all graphics into a list topmost first, pointer
//   records, handler interfaces dispatched up the hierarchy, and PointerInputModule to inject pointer
//   steps at screen positions. No input device is read here.
// - RegisterUIComponents: every type above by name with its serialised fields, for content.
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteInfo.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/RegisterUIComponents.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/VerticalLayoutGroup.h"

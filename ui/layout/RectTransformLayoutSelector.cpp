/*
 * Keeps a list of named snapshots of a rect transform's layout and applies one on request. Capture
 * reads the Root transform into a LayoutData, which AddLayout and UpdateLayout store. The
 * SetLayout overloads look a snapshot up by name or index and end in the one that writes it back,
 * limited to the properties in CullingMask. The mask plays no part in capturing, so changing it
 * later also affects snapshots already stored. Register loads and saves the list as JSON.
 */
#include "ui/layout/RectTransformLayoutSelector.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace MorvaneUI {

// GetCullMaskString counts over this list. A new property needs an entry here and in TypeName,
// Capture, SetLayout and both JSON functions below.
const std::vector<RectTransformLayoutSelector::PropertyType> RectTransformLayoutSelector::PropertyTypes = {
    AnchoredPosition3D, SizeDelta, AnchorMin, AnchorMax, Pivot, LocalEulerAngles, LocalScale};

namespace {

const char* TypeName(RectTransformLayoutSelector::PropertyType type) {
    using S = RectTransformLayoutSelector;
    switch (type) {
        case S::AnchoredPosition3D: return "AnchoredPosition3D";
        case S::SizeDelta: return "SizeDelta";
        case S::AnchorMin: return "AnchorMin";
        case S::AnchorMax: return "AnchorMax";
        case S::Pivot: return "Pivot";
        case S::LocalEulerAngles: return "LocalEulerAngles";
        case S::LocalScale: return "LocalScale";
    }
    return "";
}

}  // namespace

void RectTransformLayoutSelector::Awake() {
    // A Root that is already set is kept; otherwise the rect transform of the component's own
    // object is used.
    if (!Root) Root = GetComponent<engine::RectTransform>();
}

// Turns a missing Root into an exception, so that capturing and applying stop before they read or
// write anything.
engine::RectTransform* RectTransformLayoutSelector::RequireRoot() const {
    engine::RectTransform* root = Root.Get();
    if (!root) throw std::runtime_error("缺少 Root");
    return root;
}

// Records all seven properties whatever the mask says. Rotation and scale come from the underlying
// transform, the rest from the rect transform.
RectTransformLayoutSelector::LayoutData RectTransformLayoutSelector::Capture(const std::string& name) const {
    const engine::RectTransform* root = RequireRoot();
    LayoutData d;
    d.Name = name;
    d.AnchoredPosition3D = root->anchoredPosition3D();
    d.SizeDelta = root->sizeDelta();
    d.AnchorMin = root->anchorMin();
    d.AnchorMax = root->anchorMax();
    d.Pivot = root->pivot();
    d.LocalEulerAngles = root->transform()->localEulerAngles();
    d.LocalScale = root->transform()->localScale();
    return d;
}

// The first layout with the name wins. Names need not be unique, so a later duplicate can be
// reached only by index. An unknown name throws.
void RectTransformLayoutSelector::SetLayout(const std::string& layoutName) {
    for (const LayoutData& d : Layouts)
        if (d.Name == layoutName) {
            SetLayout(d);
            return;
        }
    throw std::runtime_error("找不到布局：" + layoutName);
}

void RectTransformLayoutSelector::SetLayout(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Layouts.size())
        throw std::out_of_range("layout index " + std::to_string(index) + " of " + std::to_string(Layouts.size()));
    // A copy: applying may run listeners that edit the list.
    const LayoutData d = Layouts[static_cast<std::size_t>(index)];
    SetLayout(d);
}

// Properties outside the mask keep the value Root has now, so the result can mix the snapshot with
// the current layout.
void RectTransformLayoutSelector::SetLayout(const LayoutData& data) {
    engine::RectTransform* root = RequireRoot();
    if (IsContain(AnchoredPosition3D)) root->setAnchoredPosition3D(data.AnchoredPosition3D);
    if (IsContain(SizeDelta)) root->setSizeDelta(data.SizeDelta);
    if (IsContain(AnchorMin)) root->setAnchorMin(data.AnchorMin);
    if (IsContain(AnchorMax)) root->setAnchorMax(data.AnchorMax);
    if (IsContain(Pivot)) root->setPivot(data.Pivot);
    if (IsContain(LocalEulerAngles)) root->transform()->setLocalEulerAngles(data.LocalEulerAngles);
    if (IsContain(LocalScale)) root->transform()->setLocalScale(data.LocalScale);
}

// Each call uses the same placeholder name, so a second added layout is a duplicate until it is
// renamed. If Root is missing, Capture throws before the list grows.
void RectTransformLayoutSelector::AddLayout() { Layouts.push_back(Capture("UnKnown")); }

// Overwrites a snapshot with the current state of Root but keeps its name. An index out of range
// is ignored here, while SetLayout and RemoveLayout throw.
void RectTransformLayoutSelector::UpdateLayout(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Layouts.size()) return;
    LayoutData& d = Layouts[static_cast<std::size_t>(index)];
    // Passing the record's own name is fine: Capture copies it into a new record before the
    // assignment replaces this one.
    d = Capture(d.Name);
}

void RectTransformLayoutSelector::RemoveLayout(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Layouts.size())
        throw std::out_of_range("layout index " + std::to_string(index) + " of " + std::to_string(Layouts.size()));
    // Later layouts move down by one: after removing index 1 of three, the former index 2 is index
    // 1.
    Layouts.erase(Layouts.begin() + index);
}

// Switching a property off a mask of -1 clears just its bits, and switching it on again restores
// -1.
void RectTransformLayoutSelector::SetMask(PropertyType type, bool isOn) {
    if (isOn)
        CullingMask |= type;
    else
        CullingMask &= ~static_cast<int>(type);
}

// Sums up the mask in one label: a single property gives its own name, two to six give the mixed
// label. A mask other than -1 that still contains all seven counts as everything.
std::string RectTransformLayoutSelector::GetCullMaskString() const {
    if (CullingMask == -1) return "Everything";
    int n = 0;
    PropertyType only = AnchoredPosition3D;
    for (PropertyType t : PropertyTypes)
        if (IsContain(t)) {
            ++n;
            only = t;
        }
    if (n == 0) return "Nothing";
    if (n == 1) return TypeName(only);
    if (n == static_cast<int>(PropertyTypes.size())) return "Everything";
    return "Mixed...";
}

void RectTransformLayoutSelector::Register() {
    engine::RegisterComponent<RectTransformLayoutSelector>("RectTransformLayoutSelector")
        .Field("Root", &RectTransformLayoutSelector::Root)
        .Field("CullingMask", &RectTransformLayoutSelector::CullingMask)
        .Custom({"Layouts",
                 [](engine::Component& c, const nlohmann::json& j, const engine::FieldContext&) {
                     auto& s = static_cast<RectTransformLayoutSelector&>(c);
                     if (!j.is_array()) throw std::runtime_error("field \"Layouts\": expected an array, found " + j.dump());
                     // Filled apart from the component and moved in at the end, so a bad record
                     // throws without touching the existing list.
                     std::vector<LayoutData> layouts;
                     for (const nlohmann::json& e : j) {
                         if (!e.is_object()) throw std::runtime_error("field \"Layouts\": expected records, found " + e.dump());
                         LayoutData d;
                         if (e.contains("Name")) d.Name = e.at("Name").get<std::string>();
                         // Reads one vector field. A missing key leaves the record's initial
                         // value. The vector's own length decides how many numbers are required,
                         // so three numbers for a two-component field throw instead of being cut
                         // short.
                         auto vec = [&e](const char* key, auto& out) {
                             if (!e.contains(key)) return;
                             const nlohmann::json& a = e.at(key);
                             if (!a.is_array() || a.size() != static_cast<std::size_t>(out.length()))
                                 throw std::runtime_error(std::string("field \"Layouts\": \"") + key + "\" expects " +
                                                          std::to_string(out.length()) + " numbers, found " + a.dump());
                             for (int i = 0; i < out.length(); ++i) out[i] = a.at(static_cast<std::size_t>(i)).get<float>();
                         };
                         vec("AnchoredPosition3D", d.AnchoredPosition3D);
                         vec("SizeDelta", d.SizeDelta);
                         vec("AnchorMin", d.AnchorMin);
                         vec("AnchorMax", d.AnchorMax);
                         vec("Pivot", d.Pivot);
                         vec("LocalEulerAngles", d.LocalEulerAngles);
                         vec("LocalScale", d.LocalScale);
                         layouts.push_back(std::move(d));
                     }
                     s.Layouts = std::move(layouts);
                 },
                 [](const engine::Component& c, const engine::FieldContext&) {
                     nlohmann::json out = nlohmann::json::array();
                     auto arr = [](const auto& v) {
                         nlohmann::json a = nlohmann::json::array();
                         for (int i = 0; i < v.length(); ++i) a.push_back(v[i]);
                         return a;
                     };
                     // The keys must match those read above. Since each inner pair begins with a
                     // string, the JSON library builds an object from the braces and not an array.
                     for (const LayoutData& d : static_cast<const RectTransformLayoutSelector&>(c).Layouts)
                         out.push_back({{"Name", d.Name},
                                        {"AnchoredPosition3D", arr(d.AnchoredPosition3D)},
                                        {"SizeDelta", arr(d.SizeDelta)},
                                        {"AnchorMin", arr(d.AnchorMin)},
                                        {"AnchorMax", arr(d.AnchorMax)},
                                        {"Pivot", arr(d.Pivot)},
                                        {"LocalEulerAngles", arr(d.LocalEulerAngles)},
                                        {"LocalScale", arr(d.LocalScale)}});
                     return out;
                 }});
}

}  // namespace MorvaneUI

/*
 * Checks that UI components can be built from data: created by type name, given their fields as
 * JSON, and joined to other objects by path. ReadFields finds a component's registry entry and
 * hands each JSON value to that field's reader together with a TreeContext. References are left
 * with the context as deferred work, so RunDeferred has to follow the reads before a referenced
 * object is looked at.
 */
#include <functional>
#include <stdexcept>

#include "UiTestKit.h"

#include "engine/scene/ComponentRegistry.h"

namespace uitest {
namespace {

using engine::ComponentRegistry;
using engine::FieldContext;
using engine::Slider;

// Paths below one root object, as content references them.
class TreeContext : public FieldContext {
public:
    explicit TreeContext(SceneObject* root) : root_(root) {}
    // Paths leave out the root's own name: under "Volume" the fill is "Fill Area/Fill". An empty
    // path is the root, and a path that matches nothing gives null.
    SceneObject* Resolve(const std::string& path) const override {
        if (path.empty()) return root_;
        engine::Transform* t = root_->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    std::optional<std::string> PathOf(const SceneObject*) const override { return std::nullopt; }
    void Defer(std::function<void()> fn) const override { deferred_.push_back(std::move(fn)); }
    // If a function throws, clear() is not reached and the list stays as it was. The functions
    // must not call Defer, because a push_back during the loop can invalidate its iterators.
    void RunDeferred() const {
        for (auto& fn : deferred_) fn();
        deferred_.clear();
    }

private:
    SceneObject* root_;
    // Mutable because Defer is const in the interface, yet has to store its work.
    mutable std::vector<std::function<void()>> deferred_;
};

// Goes through the registered fields, not the JSON keys, so values are read in registry order and
// a key without a registered field is passed over silently. A failed ASSERT leaves this function
// only; the calling test runs on.
void ReadFields(Component* c, const nlohmann::json& fields, const FieldContext& ctx) {
    const auto* entry = ComponentRegistry::Find(c->typeName());
    ASSERT_NE(entry, nullptr);
    for (const auto& f : entry->fields)
        if (fields.contains(f.name)) f.read(*c, fields.at(f.name), ctx);
}

class RegistrationFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::RegisterUIComponents();
    }
};

TEST_F(RegistrationFixture, EveryUiComponentCanBeAddedByName) {
    const char* names[] = {"RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "GraphicRaycaster", "Image",
                           "RawImage", "Text", "Button", "Toggle", "ToggleGroup", "Slider", "Scrollbar", "ScrollRect",
                           "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter",
                           "LayoutElement", "EventSystem", "PointerInputModule", "Mask", "RectMask2D"};
    SceneObject* o = SceneObject::Create("Everything");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Component* c = o->AddComponent(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->typeName(), name);
    }
}

TEST_F(RegistrationFixture, AnAuthoredSliderLaysItselfOutWhenItWakes) {
    SceneObject* root = SceneObject::Create("Volume");
    root->SetActive(false);  // as a loader builds a tree before it wakes it
    SceneObject* area = SceneObject::Create("Fill Area");
    area->transform()->SetParent(root->transform(), false);
    SceneObject* fill = SceneObject::Create("Fill");
    fill->transform()->SetParent(area->transform(), false);
    TreeContext ctx(root);

    ReadFields(root->AddComponent("RectTransform"),
               {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"sizeDelta", {200, 20}}, {"anchoredPosition", {30, 40}}},
               ctx);
    ReadFields(area->AddComponent("RectTransform"), {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}, ctx);
    ReadFields(fill->AddComponent("RectTransform"), {{"anchorMin", {0, 0}}, {"anchorMax", {0, 1}}, {"sizeDelta", {0, 0}}}, ctx);
    // With wholeNumbers set, 7.6 is expected to become 8.
    ReadFields(root->AddComponent("Slider"),
               {{"minValue", 0}, {"maxValue", 10}, {"wholeNumbers", true}, {"value", 7.6}, {"fillRect", "Fill Area/Fill"},
                {"colors", {{"pressedColor", {1, 0, 0, 1}}, {"fadeDuration", 0}}}},
               ctx);
    // References are resolved while the tree is still inactive, so the slider has its fillRect by
    // the time it wakes.
    ctx.RunDeferred();
    root->SetActive(true);

    auto* slider = root->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    EXPECT_EQ(slider->fillRect(), fill->GetComponent<RectTransform>());
    EXPECT_EQ(slider->colors().pressedColor, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(slider->colors().normalColor.x, 1.0f);  // unnamed colours keep their defaults
    const auto corners = fill->GetComponent<RectTransform>()->GetWorldCorners();
    // The root is 200 x 20 around (30, 40), so it runs from (-70, 30) to (130, 50). A value of 8
    // in 0..10 fills 0.8 * 200 = 160 units, which puts the right edge at -70 + 160 = 90.
    ExpectNear(glm::vec2(corners[0]), {-70, 30});
    ExpectNear(glm::vec2(corners[2]), {90, 50});  // 0.8 of the way along
}

TEST_F(RegistrationFixture, AFieldOfTheWrongShapeIsAnErrorNamingIt) {
    SceneObject* o = SceneObject::Create("Broken");
    TreeContext ctx(o);
    Component* rt = o->AddComponent("RectTransform");
    struct Case {
        const char* type;
        nlohmann::json fields;
        const char* mentions;
    };
    const Case cases[] = {
        {"RectTransform", {{"anchorMin", {1}}}, "anchorMin"},
        {"RectTransform", {{"pivot", "middle"}}, "pivot"},
        {"Image", {{"sprite", 12}}, "sprite"},
        {"Image", {{"type", "Sliced"}}, "type"},
        {"Text", {{"fontSize", "big"}}, "fontSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        Component* target = std::string(c.type) == "RectTransform" ? rt : o->AddComponent(c.type);
        try {
            ReadFields(target, c.fields, ctx);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The message has to contain the field's name, so that an author can find the bad
            // value.
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    // A reference to an object that is not in the tree fails when references are resolved.
    ReadFields(o->AddComponent("ScrollRect"), {{"content", "Nowhere"}}, ctx);
    // Reading the path raised nothing; the error comes only now, when the lookup runs.
    EXPECT_THROW(ctx.RunDeferred(), std::runtime_error);
}

}  // namespace
}  // namespace uitest

#pragma once
// Shared pieces of the list and grid tests: a view on an overlay canvas with its scroller, a cell
// that records what it was given, items that choose their own size, a bridge from the input
// script to the event system, and a log recorder.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/engine/ui/UiTestKit.h"
#include "ui/scroll/IScrollCellData.h"
#include "ui/scroll/ScrollCell.h"
#include "ui/scroll/Scroller.h"
#include "ui/scroll/UIScrollView.h"

namespace scrolltest {

using MorvaneUI::MovementType;
using MorvaneUI::ScrollDirection;
using MorvaneUI::Scroller;

// Remembers every fill: which data index it showed, and on which cell.
class NumberCell : public MorvaneUI::ScrollCell {
public:
    int shown = -1;
    int fills = 0;
    void UpdateContent(int index, const std::any&) override {
        shown = index;
        ++fills;
    }
};

class SizedItem : public MorvaneUI::IScrollCellData {
public:
    SizedItem(glm::vec2 size, std::string name) : size_(size), name_(std::move(name)) {}
    glm::vec2 CellSize() const override { return size_; }
    void SetCellSize(glm::vec2 size) override { size_ = size; }
    std::string CellName() const override { return name_; }
    void SetCellName(std::string name) override { name_ = std::move(name); }

private:
    glm::vec2 size_;
    std::string name_;
};

inline std::vector<std::any> Numbers(int count) {
    std::vector<std::any> items;
    for (int i = 0; i < count; ++i) items.emplace_back(i);
    return items;
}

inline std::vector<std::any> Sized(const std::vector<glm::vec2>& sizes, const std::string& name = "Cell") {
    std::vector<std::any> items;
    for (glm::vec2 s : sizes) items.emplace_back(std::shared_ptr<MorvaneUI::IScrollCellData>(std::make_shared<SizedItem>(s, name)));
    return items;
}

// Busy cells by the index they show.
inline std::map<int, NumberCell*> Busy(const MorvaneUI::UIScrollView& view) {
    std::map<int, NumberCell*> busy;
    for (const auto& [name, pool] : view.PoolGroup()->Pools())
        for (const auto& o : pool->PoolObjects())
            if (o->IsBusy()) busy[o->CellIndex] = dynamic_cast<NumberCell*>(o->Cell());
    return busy;
}

// Hands the frame's touches to the pointer module, as the game's touch tracker does.
class TouchToPointer : public engine::Component {
public:
    engine::Ref<engine::PointerInputModule> module;
    void Update() override {
        for (const engine::Touch& t : engine::Input::touches()) {
            engine::PointerPhase phase;
            switch (t.phase) {
                case engine::TouchPhase::Began: phase = engine::PointerPhase::Down; break;
                case engine::TouchPhase::Moved: phase = engine::PointerPhase::Move; break;
                case engine::TouchPhase::Ended: phase = engine::PointerPhase::Up; break;
                case engine::TouchPhase::Canceled: phase = engine::PointerPhase::Cancel; break;
                default: continue;
            }
            module->ProcessPointer(t.fingerId, t.position, phase);
        }
    }
};

class LogRecorder {
public:
    LogRecorder() {
        id_ = engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) errors.push_back(text);
        });
    }
    ~LogRecorder() { engine::Log::RemoveCallback(id_); }
    std::vector<std::string> errors;

private:
    engine::Log::CallbackId id_;
};

class ScrollFixture : public uitest::UiFixture {
protected:
    // The viewport is centred on the 800 x 600 screen; the cell container's origin sits at the
    // viewport's centre, so cells are placed with an offset of (-width / 2, height / 2).
    template <class V>
    V* MakeView(glm::vec2 viewport, ScrollDirection direction = ScrollDirection::Vertical) {
        canvas = MakeCanvas("Canvas");
        engine::SceneObject* list = MakeImage(canvas, "List", {400.0f, 300.0f}, viewport);
        scroller = list->AddComponent<Scroller>();
        scroller->SetViewPort(engine::RectTransform::Of(list));
        scroller->SetScrollDirection(direction);
        container = MakeBox(list, "Content", viewport * 0.5f, {0.0f, 0.0f});
        V* view = list->AddComponent<V>();
        view->SetScroller(scroller);
        view->SetCellContainer(engine::RectTransform::Of(container));
        return view;
    }

    // A factory of NumberCells with their pivot on the top-left corner, as list cells are made.
    std::function<MorvaneUI::IScrollCell*()> CellFactory(const std::string& name = "Cell") {
        return [this, name]() -> MorvaneUI::IScrollCell* {
            engine::SceneObject* o = engine::SceneObject::Create(name);
            engine::RectTransform* rt = engine::RectTransform::Of(o);
            rt->setPivot({0.0f, 1.0f});
            rt->setSizeDelta({50.0f, 50.0f});
            o->AddComponent<engine::Image>();
            ++made;
            return o->AddComponent<NumberCell>();
        };
    }

    void RunScript(const std::string& text, int frames) {
        std::string error;
        auto parsed = engine::InputScript::Parse(text, error);
        ASSERT_TRUE(parsed) << error;
        engine::Input::Install();
        engine::Input::SetSource(std::make_shared<engine::InputScript>(std::move(*parsed)));
        for (int i = 0; i < frames; ++i) engine::Loop::RunFrame();
    }

    void TearDown() override {
        engine::Input::SetSource(nullptr);
        engine::Input::ResetForTests();
        UiFixture::TearDown();
    }

    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* container = nullptr;
    Scroller* scroller = nullptr;
    int made = 0;
};

}  // namespace scrolltest

// Cost of one scroll step of a virtualised list: the scroller moves by a few pixels and the list
// redraws (finds its first cell, recycles what left, fills what entered, places every cell), on a
// list of 100 items beside one of 100 000. The start cell is found by bisection, so the long list
// should cost about the same; the summary prints both and the ratio.
#include <benchmark/benchmark.h>

#include <any>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/scroll/ScrollCell.h"
#include "ui/scroll/Scroller.h"
#include "ui/scroll/UIScrollRect.h"

namespace {

class BenchCell : public MorvaneUI::ScrollCell {
public:
    int shown = -1;
    void UpdateContent(int index, const std::any&) override { shown = index; }
};

engine::SceneObject* Box(engine::SceneObject* parent, const char* name, glm::vec2 centre, glm::vec2 size) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    if (parent) o->transform()->SetParent(parent->transform(), false);
    engine::RectTransform* rt = engine::RectTransform::Of(o);
    rt->setAnchorMin({0.0f, 0.0f});
    rt->setAnchorMax({0.0f, 0.0f});
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(centre);
    return o;
}

void BM_ScrollStep(benchmark::State& state) {
    engine::Canvas::SetScreenSize({1080.0f, 1920.0f});
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* view = Box(canvas, "List", {540.0f, 960.0f}, {1000.0f, 1600.0f});
    auto* scroller = view->AddComponent<MorvaneUI::Scroller>();
    scroller->SetViewPort(engine::RectTransform::Of(view));
    engine::SceneObject* content = Box(view, "Content", {500.0f, 800.0f}, {0.0f, 0.0f});
    auto* list = view->AddComponent<MorvaneUI::UIScrollRect>();
    list->SetScroller(scroller);
    list->SetCellContainer(engine::RectTransform::Of(content));
    list->CellSize = {1000.0f, 120.0f};
    list->Spacing = 10.0f;
    list->Initialize([] () -> MorvaneUI::IScrollCell* {
        engine::SceneObject* o = engine::SceneObject::Create("Cell");
        engine::RectTransform::Of(o)->setPivot({0.0f, 1.0f});
        o->AddComponent<engine::Image>();
        return o->AddComponent<BenchCell>();
    }, "Cell", 0);
    list->UpdateData(std::vector<std::any>(static_cast<std::size_t>(state.range(0))));
    const float end = list->ScrollRange().y;
    float position = 0.0f;
    for (auto _ : state) {
        position += 37.0f;  // a steady drag: a new cell every few steps
        if (position > end) position = 0.0f;
        scroller->JumpToScrollPosition(position);
        benchmark::DoNotOptimize(list->RenderedIndexes().size());
    }
    state.counters["ns_per_step"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
}

}  // namespace

BENCHMARK(BM_ScrollStep)->Arg(100)->Arg(100000);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        std::map<std::string, double> ns;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                auto it = r.counters.find("ns_per_step");
                if (it != r.counters.end() && r.run_type == Run::RT_Iteration) ns[r.benchmark_name()] = it->second.value * 1e9;
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double small = reporter.ns["BM_ScrollStep/100"];
    const double large = reporter.ns["BM_ScrollStep/100000"];
    if (small > 0 && large > 0)
        std::printf("\nOne scroll step: 100 000 items %.0f ns, beside 100 items (the reference) %.0f ns, ratio %.2fx\n", large,
                    small, large / small);
    benchmark::Shutdown();
    return 0;
}

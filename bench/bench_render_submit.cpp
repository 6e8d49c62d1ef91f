// The window's back end submitting the menu: the real game started headless in this process and run
// to its settled menu, then drawn by the OpenGL back end into a window (needs a display: under
// xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 where there is none). Times the Draw phase alone (cameras,
// canvases, GUI), the GPU drained between frames so the figure is the CPU's, and counts the draw
// calls, program and texture binds of a frame. Prints each beside its goal and the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/window/Window.h"
#include "tests/support/HeadlessMenu.h"

namespace {

constexpr double kGoalP50Us = 2000.0;
constexpr double kGoalP99Us = 2000.0;
constexpr double kGoalDrawCalls = 300.0;

struct Setup {
    std::unique_ptr<engine::Window> window;
    std::shared_ptr<engine::GLRenderBackend> backend;
    std::unique_ptr<engine::TextShaper> shaper;
    std::unique_ptr<HeadlessMenu> game;
    std::string error;
};

Setup& Get() {
    static Setup* s = [] {
        auto* setup = new Setup();  // for the process, as the game's singletons are
        setup->window = engine::Window::Open(engine::WindowOptions{}, setup->error);
        if (!setup->window) return setup;
        engine::Window* w = setup->window.get();
        setup->backend = std::make_shared<engine::GLRenderBackend>([w] { return w->drawableSize(); }, nullptr);
        setup->shaper = std::make_unique<engine::TextShaper>(engine::TextShaper::DefaultFonts());
        engine::TextShaper::Install(setup->shaper.get());
        setup->game = std::make_unique<HeadlessMenu>(BRIVO_CONTENT_DIR, "bench_render_submit");
        if (!setup->game->ready()) {
            setup->error = setup->game->error();
            return setup;
        }
        engine::Canvas::SetScreenSize(glm::vec2(w->drawableSize()));
        engine::RenderModule::SetBackend(setup->backend);
        // Textures and glyphs reach the back end on the first frames it draws.
        for (int i = 0; i < 10; ++i) engine::Loop::RunFrame();
        return setup;
    }();
    return *s;
}

struct Figures {
    double p50Us = 0, p99Us = 0;
    engine::GLRenderBackend::FrameStats frame;
    bool have = false;
} figures;

void BM_SubmitMenuFrame(benchmark::State& state) {
    Setup& s = Get();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        // The frame's other phases and the GPU's work stay outside the measure.
        state.PauseTiming();
        engine::Loop::RunFrame();
        s.backend->Finish();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        engine::RenderModule::RenderFrame();
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    figures.p50Us = us[us.size() / 2];
    figures.p99Us = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    figures.frame = s.backend->lastFrame();
    figures.have = true;
    state.counters["p50_us"] = figures.p50Us;
    state.counters["p99_us"] = figures.p99Us;
    state.counters["draw_calls"] = figures.frame.drawCalls;
}

}  // namespace

BENCHMARK(BM_SubmitMenuFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (figures.have) {
        std::printf("\nmenu frame submitted to OpenGL over 2,000 frames: p50 %.1f us (goal under %.0f us, ratio %.3f), "
                    "p99 %.1f us (goal under %.0f us, ratio %.3f)\n",
                    figures.p50Us, kGoalP50Us, figures.p50Us / kGoalP50Us, figures.p99Us, kGoalP99Us,
                    figures.p99Us / kGoalP99Us);
        std::printf("draw calls per menu frame: %d (goal at most %.0f, ratio %.3f); %d canvas batches for %d graphics, "
                    "%d program and %d texture binds\n",
                    figures.frame.drawCalls, kGoalDrawCalls, figures.frame.drawCalls / kGoalDrawCalls,
                    figures.frame.canvasBatches, figures.frame.canvasGraphics, figures.frame.programBinds,
                    figures.frame.textureBinds);
    }
    benchmark::Shutdown();
    std::fflush(stdout);
    if (Get().game) Get().game->Remove();
    // The game's workers and singletons live for the process, as in the binary.
    std::_Exit(0);
}

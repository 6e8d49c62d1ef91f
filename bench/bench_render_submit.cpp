// The window's back end submitting the menu: the real game started headless in this process and run
// to its settled menu, then drawn by the OpenGL back end into a window (needs a display: under
// xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 where there is none). Times the Draw phase alone (cameras,
// canvases, GUI), the GPU drained between frames so the figure is the CPU's, and counts the draw
// calls, program and texture binds of a frame. Prints each beside its goal and the ratio, and how
// many canvases the batcher walked anew a frame (the loop's own draw and the timed one together).
// Then the same game, past its first run, starts a run (the play button pressed as --start-run does), made invulnerable
// at the top speed step, and its frames are submitted the same way: the time, and per frame the draw
// calls, uniform calls and bytes sent to the GPU (vertex, index and texture data). The uniform calls
// and bytes are counted at the GL entry points themselves, whatever the back end keeps of its own.
// The measured draw repeats the one the frame's own Draw phase made: what that first draw sends once
// (meshes newly held still, instance matrices) is counted apart, as the bytes of the whole frame.
// Last, the run goes on, drawn frame by frame on frames four times as long, until the character
// has run 20 km. At each kilometre: the resident memory and how much of it no file backs, what
// malloc holds, the draw calls made so far, the meshes alive and what the back end holds (meshes,
// textures, look batches, renderers, buffers and their bytes). A back end that held more meshes
// than are alive would keep dead ones' buffers. Printed: 1 km beside 10 km and their ratio, beside
// the reference, and the stretch over which the resident memory stays flat.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/root/Main.h"
#include "engine/loop/Loop.h"
#include "engine/render/MeshCount.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/CanvasBatcher.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/window/Window.h"
#include "game/RunStarter.h"
#include "level/EnergyController.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runner/MainCharacterController.h"
#include "tests/support/HeadlessMenu.h"
#include "tests/support/PastFirstRun.h"
#include "tests/support/ResidentMemory.h"

namespace {

constexpr double kGoalP50Us = 2000.0;
constexpr double kGoalP99Us = 2000.0;
constexpr double kGoalDrawCalls = 300.0;
constexpr double kFrameBudgetUs = 1e6 / 60.0;
constexpr std::int64_t kRunStartLimit = 5000;
constexpr std::int64_t kRunWarmUpFrames = 600;

// Counting wrappers around the GL entry points the back end sends data through. libepoxy resolves
// an entry point on its first call only while its pointer still holds the resolver, and writes the
// resolved one over it: a wrapper puts the held one back for the call and itself back after.
namespace glcount {
long uniformCalls = 0;
long long bytes = 0;

template <class Fn, class... Args>
void Forward(Fn& real, Fn& slot, Fn counting, Args... args) {
    slot = real;
    real(args...);
    real = slot;
    slot = counting;
}

#define BRIVO_COUNT_UNIFORM(name, params, args)                                            \
    decltype(epoxy_##name) real_##name = nullptr;                                          \
    void EPOXY_CALLSPEC count_##name params {                                              \
        ++uniformCalls;                                                                    \
        Forward(real_##name, epoxy_##name, &count_##name, BRIVO_UNPACK args);              \
    }
#define BRIVO_UNPACK(...) __VA_ARGS__
BRIVO_COUNT_UNIFORM(glUniform1i, (GLint l, GLint a), (l, a))
BRIVO_COUNT_UNIFORM(glUniform2f, (GLint l, GLfloat a, GLfloat b), (l, a, b))
BRIVO_COUNT_UNIFORM(glUniform3fv, (GLint l, GLsizei n, const GLfloat* v), (l, n, v))
BRIVO_COUNT_UNIFORM(glUniform4fv, (GLint l, GLsizei n, const GLfloat* v), (l, n, v))
BRIVO_COUNT_UNIFORM(glUniformMatrix4fv, (GLint l, GLsizei n, GLboolean t, const GLfloat* v), (l, n, t, v))
#undef BRIVO_COUNT_UNIFORM

decltype(epoxy_glBufferData) real_glBufferData = nullptr;
void EPOXY_CALLSPEC count_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    if (data) bytes += size;
    Forward(real_glBufferData, epoxy_glBufferData, &count_glBufferData, target, size, data, usage);
}
decltype(epoxy_glBufferSubData) real_glBufferSubData = nullptr;
void EPOXY_CALLSPEC count_glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    if (data) bytes += size;
    Forward(real_glBufferSubData, epoxy_glBufferSubData, &count_glBufferSubData, target, offset, size, data);
}
decltype(epoxy_glTexImage2D) real_glTexImage2D = nullptr;
void EPOXY_CALLSPEC count_glTexImage2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border,
                                       GLenum format, GLenum type, const void* pixels) {
    if (pixels) bytes += static_cast<long long>(w) * h * (format == GL_RED ? 1 : 4);
    Forward(real_glTexImage2D, epoxy_glTexImage2D, &count_glTexImage2D, target, level, internal, w, h, border, format, type,
            pixels);
}

void Install() {
#define BRIVO_HOOK(name)        \
    real_##name = epoxy_##name; \
    epoxy_##name = &count_##name;
    BRIVO_HOOK(glUniform1i)
    BRIVO_HOOK(glUniform2f)
    BRIVO_HOOK(glUniform3fv)
    BRIVO_HOOK(glUniform4fv)
    BRIVO_HOOK(glUniformMatrix4fv)
    BRIVO_HOOK(glBufferData)
    BRIVO_HOOK(glBufferSubData)
    BRIVO_HOOK(glTexImage2D)
#undef BRIVO_HOOK
}
}  // namespace glcount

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
        // BRIVO_BENCH_UNBATCHED=1 draws every renderer on its own: the reference for the batching.
        if (const char* unbatched = std::getenv("BRIVO_BENCH_UNBATCHED"); unbatched && std::string(unbatched) == "1")
            setup->backend->SetBatching(false);
        setup->shaper = std::make_unique<engine::TextShaper>(engine::TextShaper::DefaultFonts());
        engine::TextShaper::Install(setup->shaper.get());
        setup->game = std::make_unique<HeadlessMenu>(BRIVO_CONTENT_DIR, "bench_render_submit");
        if (!setup->game->ready()) {
            setup->error = setup->game->error();
            return setup;
        }
        engine::Canvas::SetScreenSize(glm::vec2(w->drawableSize()));
        engine::RenderModule::SetBackend(setup->backend);
        glcount::Install();
        // Textures and glyphs reach the back end on the first frames it draws.
        for (int i = 0; i < 10; ++i) engine::Loop::RunFrame();
        return setup;
    }();
    return *s;
}

// The canvases that draw as layers of their own: what a batcher that kept nothing walks each time.
int CanvasLayers() {
    int layers = 0;
    for (engine::Canvas* c : engine::Canvas::ActiveCanvases())
        if (c->sortingCanvas() == c && !(c->renderMode() == engine::RenderMode::WorldSpace && c->isRootCanvas())) ++layers;
    return layers;
}

struct Figures {
    double p50Us = 0, p99Us = 0, walks = 0;
    int layers = 0;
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
    const std::uint64_t walked = engine::CanvasBatcher::canvasesWalked();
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
    figures.walks = static_cast<double>(engine::CanvasBatcher::canvasesWalked() - walked) / static_cast<double>(us.size());
    figures.layers = CanvasLayers();
    figures.have = true;
    state.counters["p50_us"] = figures.p50Us;
    state.counters["p99_us"] = figures.p99Us;
    state.counters["draw_calls"] = figures.frame.drawCalls;
    state.counters["canvas_walks"] = figures.walks;
}

struct RunFigures {
    double p50Us = 0, p99Us = 0, drawCalls = 0, batchedRenderers = 0, uniformCalls = 0, bytesUploaded = 0, maxBytesUploaded = 0,
           frameBytes = 0, maxFrameBytes = 0, walks = 0;
    int layers = 0;
    std::size_t frames = 0;
    bool have = false;
} runFigures;

bool RunHanded() {
    const Brivo::LevelManager* level = Brivo::LevelManager::Instance();
    return level && level->InitializeDone() && level->MainCharacterController.Get();
}

// From the settled menu into a run at its top speed step that the character lives through.
std::string StartRun() {
    // The first run's tutorial prompts would hold the run still: a later run is measured.
    if (!brivo_test::PassFirstRun()) return "the menu's save is not loaded";
    Brivo::RunStarter starter;
    for (std::int64_t f = 0; !RunHanded() && f < kRunStartLimit && !engine::Loop::isQuitting(); ++f) engine::Loop::RunFrame();
    if (!RunHanded()) return "no run was handed over in " + std::to_string(kRunStartLimit) + " frames";
    Brivo::LevelManager::Instance()->MainCharacterController.Get()->SetInvulnerable(true, 0);
    if (Brivo::EnergyController* energy = Brivo::LevelManager::Instance()->energyController.Get())
        for (auto& meter : energy->runtimeEnergies)
            if (meter.energyType != Brivo::EnergyType::Power) meter.win = true;
    const Brivo::GeneralConfigsAsset* configs = Brivo::DataHandler::Configs();
    const int steps = configs ? configs->SpeedIncreaseSteps : Brivo::GeneralConfigsAsset::kDefaultSpeedIncreaseSteps;
    Brivo::Main::instance.Get()->runtimeStatisticsDataValues->SetValue(Brivo::Enums::RUNTIMESTAT::SpeedIncreaseCount, steps - 1);
    for (std::int64_t i = 0; i < kRunWarmUpFrames; ++i) engine::Loop::RunFrame();
    return {};
}

// The run both run benchmarks measure, started once by whichever comes first; its error, if any.
const std::string& RunStarted() {
    static const std::string error = StartRun();
    return error;
}

void BM_SubmitRunFrame(benchmark::State& state) {
    Setup& s = Get();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    const std::string& error = RunStarted();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(state.max_iterations));
    double draws = 0, batched = 0, uniforms = 0, bytes = 0, maxBytes = 0, frameBytes = 0, maxFrameBytes = 0;
    const std::uint64_t walked = engine::CanvasBatcher::canvasesWalked();
    for (auto _ : state) {
        state.PauseTiming();
        glcount::bytes = 0;
        engine::Loop::RunFrame();
        frameBytes += static_cast<double>(glcount::bytes);
        maxFrameBytes = std::max(maxFrameBytes, static_cast<double>(glcount::bytes));
        s.backend->Finish();
        glcount::uniformCalls = 0;
        glcount::bytes = 0;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        engine::RenderModule::RenderFrame();
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        state.PauseTiming();
        draws += s.backend->lastFrame().drawCalls;
        batched += s.backend->lastFrame().batchedRenderers;
        uniforms += static_cast<double>(glcount::uniformCalls);
        bytes += static_cast<double>(glcount::bytes);
        maxBytes = std::max(maxBytes, static_cast<double>(glcount::bytes));
        glcount::uniformCalls = 0;
        glcount::bytes = 0;
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(us.size());
    std::sort(us.begin(), us.end());
    runFigures.p50Us = us[us.size() / 2];
    runFigures.p99Us = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    runFigures.drawCalls = draws / n;
    runFigures.batchedRenderers = batched / n;
    runFigures.uniformCalls = uniforms / n;
    runFigures.bytesUploaded = bytes / n;
    runFigures.maxBytesUploaded = maxBytes;
    runFigures.frameBytes = frameBytes / n;
    runFigures.maxFrameBytes = maxFrameBytes;
    runFigures.frames = us.size();
    runFigures.walks = static_cast<double>(engine::CanvasBatcher::canvasesWalked() - walked) / n;
    runFigures.layers = CanvasLayers();
    runFigures.have = true;
    state.counters["canvas_walks"] = runFigures.walks;
    state.counters["p50_us"] = runFigures.p50Us;
    state.counters["p99_us"] = runFigures.p99Us;
    state.counters["draw_calls"] = runFigures.drawCalls;
    state.counters["uniform_calls"] = runFigures.uniformCalls;
    state.counters["bytes_uploaded"] = runFigures.bytesUploaded;
}

// What malloc has handed out and not had back, and what it holds from the system for that (the
// rest is free to hand out again): the game's heap and the driver's together, all threads'.
// Of what it holds, the main thread's arena; the other threads' arenas (the driver's rasterising
// threads, the game's workers) hold the rest.
struct Heap {
    double inUseMb = 0, heldMb = 0, mainArenaMb = 0;
    double mostInUseMb = 0;  // the most in use at the end of any frame up to here
};
Heap HeapMegabytes() {
    const struct mallinfo2 m = mallinfo2();
    constexpr double kMb = 1024.0 * 1024.0;
    Heap heap{static_cast<double>(m.uordblks + m.hblkhd) / kMb, static_cast<double>(m.arena + m.hblkhd) / kMb, 0.0};
    // malloc_info writes each arena as <heap nr="N"> ... <system type="current" size="BYTES"/>; arena 0 is the main one.
    char* text = nullptr;
    std::size_t length = 0;
    if (std::FILE* f = open_memstream(&text, &length)) {
        malloc_info(0, f);
        std::fclose(f);
        const std::string xml(text, length);
        const std::size_t heap0 = xml.find("<heap nr=\"0\">");
        const std::size_t system = heap0 == std::string::npos ? heap0 : xml.find("<system type=\"current\" size=\"", heap0);
        if (system != std::string::npos)
            heap.mainArenaMb = std::strtod(xml.c_str() + system + std::strlen("<system type=\"current\" size=\""), nullptr) / kMb;
    }
    std::free(text);
    return heap;
}

// What the process and the back end hold once the character has run `km` kilometres.
struct MemoryMark {
    int km = 0;
    double residentMb = 0, anonymousMb = 0;
    Heap heap;
    std::int64_t draws = 0;  // draw calls made since the run went on
    std::size_t liveMeshes = 0;
    engine::GLRenderBackend::Held held;
};

struct MemoryFigures {
    std::vector<MemoryMark> marks;
    bool have = false;
} memoryFigures;

constexpr int kLastKm = 20;
// The reference: what a drawn run measured at 1 km and 10 km when its growth was first looked into.
constexpr double kReference1kmMb = 184.6, kReference10kmMb = 210.0;
// Flat: no mark from there on differs from another by more than this share of the last.
constexpr double kFlatShare = 0.02;
// Memory grows with the road run, not with the frames: they are made longer to run it sooner.
constexpr double kFrameStretch = 4.0;
// Farther than the character runs in one of them.
constexpr float kLongestStep = 50.0f;
// At the top speed step a kilometre takes well under this many of them.
constexpr std::int64_t kFramesPerKmLimit = 6000;

float RunZ() { return Brivo::LevelManager::Instance()->MainCharacterController.Get()->transform()->position().z; }

// The resident pages no file backs (the heaps, the threads' stacks, code made at run time); the
// rest is the program's and the libraries' own, read in as it is first run.
double AnonymousMegabytes() {
    long kb = 0;
    if (std::FILE* f = std::fopen("/proc/self/smaps_rollup", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Anonymous: %ld kB", &kb) == 1) break;
        std::fclose(f);
    }
    return static_cast<double>(kb) / 1024.0;
}

void BM_RunMemory(benchmark::State& state) {
    Setup& s = Get();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    const std::string& error = RunStarted();
    if (!error.empty() || !RunHanded()) {
        state.SkipWithError(error.empty() ? "no run" : error.c_str());
        return;
    }
    const double frameTime = engine::Loop::fixedFrameTime();
    engine::Loop::SetFixedFrameTime(frameTime * kFrameStretch);
    for (auto _ : state) {
        memoryFigures.marks.clear();
        // The road run counts the character's steps forward: a new site starts the world's
        // coordinates again, which is no step.
        float lastZ = RunZ();
        double run = 0;
        std::int64_t draws = 0;
        double mostInUse = 0;
        const std::int64_t limit = std::int64_t{kLastKm} * kFramesPerKmLimit;
        for (std::int64_t f = 0; f < limit && RunHanded() && static_cast<int>(memoryFigures.marks.size()) < kLastKm; ++f) {
            engine::Loop::RunFrame();
            draws += s.backend->lastFrame().drawCalls;
            const struct mallinfo2 m = mallinfo2();
            mostInUse = std::max(mostInUse, static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0));
            const float z = RunZ();
            if (z > lastZ && z - lastZ < kLongestStep) run += z - lastZ;
            lastZ = z;
            const int km = static_cast<int>(memoryFigures.marks.size()) + 1;
            if (run >= 1000.0 * km) {
                Heap heap = HeapMegabytes();
                heap.mostInUseMb = mostInUse;
                memoryFigures.marks.push_back(
                    {km, ResidentMegabytes(), AnonymousMegabytes(), heap, draws, engine::LiveMeshCount(), s.backend->held()});
            }
        }
        if (static_cast<int>(memoryFigures.marks.size()) < kLastKm) {
            static std::string why;
            why = "the run did not reach " + std::to_string(kLastKm) + " km: " +
                  (RunHanded() ? std::to_string(memoryFigures.marks.size()) + " km" : "it ended");
            engine::Loop::SetFixedFrameTime(frameTime);
            state.SkipWithError(why.c_str());
            return;
        }
        memoryFigures.have = true;
    }
    engine::Loop::SetFixedFrameTime(frameTime);
    state.counters["rss_1km_mb"] = memoryFigures.marks[0].residentMb;
    state.counters["rss_10km_mb"] = memoryFigures.marks[9].residentMb;
    state.counters["rss_last_mb"] = memoryFigures.marks.back().residentMb;
}

// The first mark from which the resident memory stays within kFlatShare of the last mark's.
std::size_t FlatFrom(const std::vector<MemoryMark>& marks) {
    const double band = kFlatShare * marks.back().residentMb;
    std::size_t from = marks.size() - 1;
    double lo = marks.back().residentMb, hi = lo;
    while (from > 0) {
        const double v = marks[from - 1].residentMb;
        if (std::max(hi, v) - std::min(lo, v) > band) break;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        --from;
    }
    return from;
}

void PrintMemory() {
    const auto& marks = memoryFigures.marks;
    std::printf("\nthe drawn run, every kilometre: resident memory (of it not backed by files), malloc'd (the most "
                "at any frame's end so far; what malloc holds, its main arena), draw calls since, live meshes; what the "
                "back end holds: meshes, textures, canvas textures, look batches, renderers it knows, buffers sent again, "
                "MB of all its buffers' stores\n");
    for (const MemoryMark& m : marks)
        std::printf("  %2d km: %6.1f MB (%6.1f), %5.1f MB malloc'd (most %5.1f) of %5.1f (main %5.1f), %7lld draws, "
                    "%4zu meshes; held: %4zu meshes, %2zu + %2zu textures, %2zu batches, %4zu renderers, %2zu buffers, "
                    "%5.1f MB\n",
                    m.km, m.residentMb, m.anonymousMb, m.heap.inUseMb, m.heap.mostInUseMb, m.heap.heldMb,
                    m.heap.mainArenaMb, static_cast<long long>(m.draws), m.liveMeshes, m.held.meshes, m.held.textures,
                    m.held.canvasTextures, m.held.stillBatches, m.held.residents, m.held.sentBuffers,
                    static_cast<double>(m.held.bufferBytes) / (1024.0 * 1024.0));
    const MemoryMark& at1 = marks[0];
    const MemoryMark& at10 = marks[9];
    std::printf("resident memory of the drawn run: %.1f MB after 1 km, %.1f MB after 10 km (ratio %.3f; reference "
                "%.1f MB, %.1f MB, ratio %.3f); meshes held by the back end: %zu, %zu\n",
                at1.residentMb, at10.residentMb, at10.residentMb / at1.residentMb, kReference1kmMb, kReference10kmMb,
                kReference10kmMb / kReference1kmMb, at1.held.meshes, at10.held.meshes);
    const std::size_t flat = FlatFrom(marks);
    double lo = marks[flat].residentMb, hi = lo;
    for (std::size_t i = flat; i < marks.size(); ++i) {
        lo = std::min(lo, marks[i].residentMb);
        hi = std::max(hi, marks[i].residentMb);
    }
    std::printf("flat (within %.0f%%) from %d km to %d km: %.1f-%.1f MB (ratio %d km to %d km %.3f)\n", kFlatShare * 100.0,
                marks[flat].km, marks.back().km, lo, hi, marks[flat].km, marks.back().km,
                marks.back().residentMb / marks[flat].residentMb);
}

}  // namespace

BENCHMARK(BM_SubmitMenuFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);
// After the menu: the run is started from it.
BENCHMARK(BM_SubmitRunFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);
// After the run's frames: the same run goes on.
BENCHMARK(BM_RunMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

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
        std::printf("canvases walked anew per menu frame: %.2f of %d canvas layers, over both of its draws\n", figures.walks,
                    figures.layers);
    }
    if (runFigures.have) {
        std::printf("\nrun frame at the top speed step submitted to OpenGL over %zu frames, beside the frame budget of %.0f us: "
                    "p50 %.1f us (ratio %.4f), p99 %.1f us (ratio %.4f)\n",
                    runFigures.frames, kFrameBudgetUs, runFigures.p50Us, runFigures.p50Us / kFrameBudgetUs, runFigures.p99Us,
                    runFigures.p99Us / kFrameBudgetUs);
        std::printf("per run frame: %.1f draw calls (%.1f renderers drawn in calls shared with others of their look), "
                    "%.1f uniform calls (%.2f a draw), %.0f bytes uploaded (most in one frame %.0f)\n",
                    runFigures.drawCalls, runFigures.batchedRenderers, runFigures.uniformCalls,
                    runFigures.drawCalls > 0 ? runFigures.uniformCalls / runFigures.drawCalls : 0.0, runFigures.bytesUploaded,
                    runFigures.maxBytesUploaded);
        std::printf("canvases walked anew per run frame: %.2f of %d canvas layers, over both of its draws\n", runFigures.walks,
                    runFigures.layers);
        std::printf("bytes uploaded by the whole run frame (its own Draw phase first): %.0f (most in one frame %.0f)\n",
                    runFigures.frameBytes, runFigures.maxFrameBytes);
    }
    if (memoryFigures.have) PrintMemory();
    benchmark::Shutdown();
    std::fflush(stdout);
    if (Get().game) Get().game->Remove();
    // The game's workers and singletons live for the process, as in the binary.
    std::_Exit(0);
}

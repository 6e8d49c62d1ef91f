// The window's frame times as the player gets them, measured from outside the game: preloaded into
// the real game (LD_PRELOAD=build/release/bench/libframe_clock_preload.so), it times every present
// (SDL_GL_SwapWindow), the presenting thread's sleeps between two presents (the frame-rate cap) and
// counts the draw and uniform calls sent through libepoxy between two presents. At exit it writes
// one line per frame to $FRAMECLOCK_OUT ("interval_us sleep_us swap_us draws uniforms") and prints
// the distribution of the frames after the first $FRAMECLOCK_SKIP (default 300: start-up and menu).
//   xvfb-run -a -s "-screen 0 1280x720x24" env LD_PRELOAD=$PWD/build/release/bench/libframe_clock_preload.so
//     FRAMECLOCK_OUT=/tmp/frames.txt build/release/game/brivo --data-dir /tmp/d --frames 1500 --start-run --autopilot
// (one command line; the preload goes inside xvfb-run so that only the game carries it).
// "work" is the interval without the cap's sleep; "swap" is the present itself, where a software
// GL (llvmpipe under Xvfb) rasterises the frame.
#include <dlfcn.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct FrameRow {
    float intervalUs, sleepUs, swapUs;
    int draws, uniforms;
};

constexpr std::size_t kMaxFrames = 200000;
FrameRow rows[kMaxFrames];
std::size_t rowCount = 0;
double lastPresent = -1.0;
double sleptUs = 0.0;
long drawCalls = 0;
long uniformCalls = 0;
pthread_t presenter;
bool havePresenter = false;

double NowUs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

bool OnPresenter() { return havePresenter && pthread_equal(pthread_self(), presenter); }

template <class Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// libepoxy calls through global pointers that first hold a resolver, which writes the resolved entry
// point over its pointer: a wrapper puts the held pointer back for the call, and itself back after.
template <class Fn>
struct Counted {
    Fn* slot = nullptr;
    Fn real = nullptr;
};

#define BRIVO_COUNTED(counter, name, params, args)            \
    using name##_fn = void (*) params;                        \
    Counted<name##_fn> name##_hook;                           \
    void name##_count params {                                \
        ++counter;                                            \
        *name##_hook.slot = name##_hook.real;                 \
        name##_hook.real args;                                \
        name##_hook.real = *name##_hook.slot;                 \
        *name##_hook.slot = &name##_count;                    \
    }
BRIVO_COUNTED(drawCalls, glDrawArrays, (unsigned m, int f, int c), (m, f, c))
BRIVO_COUNTED(drawCalls, glDrawElements, (unsigned m, int c, unsigned t, const void* i), (m, c, t, i))
BRIVO_COUNTED(uniformCalls, glUniform1i, (int l, int a), (l, a))
BRIVO_COUNTED(uniformCalls, glUniform2f, (int l, float a, float b), (l, a, b))
BRIVO_COUNTED(uniformCalls, glUniform3fv, (int l, int n, const float* v), (l, n, v))
BRIVO_COUNTED(uniformCalls, glUniform4fv, (int l, int n, const float* v), (l, n, v))
BRIVO_COUNTED(uniformCalls, glUniformMatrix4fv, (int l, int n, unsigned char t, const float* v), (l, n, t, v))
#undef BRIVO_COUNTED

template <class Fn>
void Hook(Counted<Fn>& hook, Fn counting, const char* symbol) {
    hook.slot = static_cast<Fn*>(dlsym(RTLD_DEFAULT, symbol));
    if (!hook.slot) {
        std::fprintf(stderr, "frame clock: %s not found, its calls are not counted\n", symbol);
        return;
    }
    hook.real = *hook.slot;
    *hook.slot = counting;
}

void HookGl() {
    Hook(glDrawArrays_hook, &glDrawArrays_count, "epoxy_glDrawArrays");
    Hook(glDrawElements_hook, &glDrawElements_count, "epoxy_glDrawElements");
    Hook(glUniform1i_hook, &glUniform1i_count, "epoxy_glUniform1i");
    Hook(glUniform2f_hook, &glUniform2f_count, "epoxy_glUniform2f");
    Hook(glUniform3fv_hook, &glUniform3fv_count, "epoxy_glUniform3fv");
    Hook(glUniform4fv_hook, &glUniform4fv_count, "epoxy_glUniform4fv");
    Hook(glUniformMatrix4fv_hook, &glUniformMatrix4fv_count, "epoxy_glUniformMatrix4fv");
}

void PrintDistribution(const char* name, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    double sum = 0.0;
    for (double v : ms) sum += v;
    auto at = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * static_cast<double>(ms.size())))]; };
    std::fprintf(stderr, "  %-9s mean %7.2f p50 %7.2f p95 %7.2f p99 %7.2f max %7.2f ms\n", name,
                 sum / static_cast<double>(ms.size()), at(0.5), at(0.95), at(0.99), ms.back());
}

void Report() {
    const char* skipText = std::getenv("FRAMECLOCK_SKIP");
    const std::size_t skip = skipText ? std::strtoul(skipText, nullptr, 10) : 300;
    if (rowCount <= skip) return;
    std::vector<double> interval, work, beforeSwap, swap;
    double draws = 0.0, uniforms = 0.0;
    int mostDraws = 0;
    std::size_t overBudget = 0;
    for (std::size_t i = skip; i < rowCount; ++i) {
        const FrameRow& r = rows[i];
        interval.push_back(r.intervalUs / 1e3);
        work.push_back((r.intervalUs - r.sleepUs) / 1e3);
        beforeSwap.push_back((r.intervalUs - r.sleepUs - r.swapUs) / 1e3);
        swap.push_back(r.swapUs / 1e3);
        draws += r.draws;
        uniforms += r.uniforms;
        mostDraws = std::max(mostDraws, r.draws);
        if (r.intervalUs > 1e6 / 60.0 * 1.05) ++overBudget;
    }
    const double n = static_cast<double>(rowCount - skip);
    std::fprintf(stderr, "frame clock: %zu frames after the first %zu, %zu of them over 1/60 s (5%% slack)\n",
                 rowCount - skip, skip, overBudget);
    PrintDistribution("interval", interval);
    PrintDistribution("work", work);
    PrintDistribution("pre-swap", beforeSwap);
    PrintDistribution("swap", swap);
    std::fprintf(stderr, "  per frame %.1f draw calls (most %d), %.1f uniform calls\n", draws / n, mostDraws, uniforms / n);
}

__attribute__((destructor)) void WriteFrames() {
    if (rowCount == 0) return;  // not the game (xvfb-run's shell, the X server)
    Report();
    const char* path = std::getenv("FRAMECLOCK_OUT");
    if (!path) return;
    std::FILE* f = std::fopen(path, "w");
    if (!f) {
        std::fprintf(stderr, "frame clock: %s could not be written\n", path);
        return;
    }
    for (std::size_t i = 0; i < rowCount; ++i)
        std::fprintf(f, "%.1f %.1f %.1f %d %d\n", rows[i].intervalUs, rows[i].sleepUs, rows[i].swapUs, rows[i].draws,
                     rows[i].uniforms);
    if (std::fclose(f) != 0) std::fprintf(stderr, "frame clock: %s could not be written\n", path);
}

}  // namespace

extern "C" {

void SDL_GL_SwapWindow(void* window) {
    static const auto real = Next<void (*)(void*)>("SDL_GL_SwapWindow");
    if (!havePresenter) {
        presenter = pthread_self();
        havePresenter = true;
        HookGl();
    }
    const double before = NowUs();
    real(window);
    const double after = NowUs();
    if (lastPresent >= 0.0 && rowCount < kMaxFrames) {
        rows[rowCount++] = {static_cast<float>(after - lastPresent), static_cast<float>(sleptUs),
                            static_cast<float>(after - before), static_cast<int>(drawCalls),
                            static_cast<int>(uniformCalls)};
    }
    lastPresent = after;
    sleptUs = 0.0;
    drawCalls = uniformCalls = 0;
}

int nanosleep(const timespec* request, timespec* remaining) {
    static const auto real = Next<int (*)(const timespec*, timespec*)>("nanosleep");
    const double before = NowUs();
    const int result = real(request, remaining);
    if (OnPresenter()) sleptUs += NowUs() - before;
    return result;
}

int clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remaining) {
    static const auto real = Next<int (*)(clockid_t, int, const timespec*, timespec*)>("clock_nanosleep");
    const double before = NowUs();
    const int result = real(clock, flags, request, remaining);
    if (OnPresenter()) sleptUs += NowUs() - before;
    return result;
}

}  // extern "C"

#pragma once
// The engine as the combiner's tests run it: fixed frames, combines handed back in their frame, and
// job budgets that never run out, so how far a combine gets in a frame depends on nothing but the
// frame.
#include <cstdint>

#include "core/logging/Log.h"
#include "engine/core/Stopwatch.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "level/combine/MeshCombiner.h"

namespace combiner_scene {

inline void Start() {
    engine::Loop::ResetForTests();
    engine::RenderModule::Install();
    engine::Loop::SetFixedFrameTime(1.0 / 60.0);
    Varnel::Log::ExceptionsToLog.store(0);
    Brivo::MeshCombiner::SetHandBackInFrame(true);
    engine::Stopwatch::SetTimeSource([] { return std::int64_t{1}; });
}

inline void End() {
    Brivo::MeshCombiner::SetHandBackInFrame(false);
    engine::Stopwatch::SetTimeSource(nullptr);
    engine::SceneManager::ResetAll();
    engine::Frame::FlushDestroyed();
    engine::Loop::SetFixedFrameTime(0.0);
}

}  // namespace combiner_scene

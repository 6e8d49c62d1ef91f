/*
 * Holds one process-wide set of values in static members, so there is no instance to create and a
 * change shows at the next read.
 */
#pragma once
// Scene-wide lighting settings: flat ambient light, fog and the sun.
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {

class Light;

// Numbered from 1, so a value of zero names no mode.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    static inline float ambientIntensity = 1.0f;
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline Ref<Light> sun;

    static void Reset();
};

}  // namespace engine

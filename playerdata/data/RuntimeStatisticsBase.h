#pragma once
// The counters of the current run, one integer and one float per RUNTIMESTAT, and the app's game
// state. One object lives as long as the app; at fixed points the integer counters are folded into
// the player's saved totals.
#include <array>
#include <cstdint>

#include "core/enums/GAMESTATE.h"
#include "core/enums/RUNTIMESTAT.h"

namespace Varnel {

class RuntimeStatisticsBase {
public:
    using RUNTIMESTAT = Brivo::Enums::RUNTIMESTAT;
    static constexpr int kCount = static_cast<int>(RUNTIMESTAT::MAX);

    RuntimeStatisticsBase() = default;
    virtual ~RuntimeStatisticsBase() = default;

    Brivo::Enums::GAMESTATE GameState = Brivo::Enums::GAMESTATE::DatabaseLoad;
    std::array<std::int32_t, kCount> Values{};
    std::array<float, kCount> FloatValues{};

    void AddValue(RUNTIMESTAT stat, std::int32_t value);
    void SetValue(RUNTIMESTAT stat, std::int32_t value);
    void SetFloatValue(RUNTIMESTAT stat, float value);
    std::int32_t GetValue(RUNTIMESTAT stat) const;
    float GetFloatValue(RUNTIMESTAT stat) const;
    void ResetValue(RUNTIMESTAT stat);
    void ResetFloatValue(RUNTIMESTAT stat);

    // Adds the integer counters (negated when asked) to the saved totals; with clear, zeroes them.
    virtual void SaveAndClearRuntimeStatistics(bool clear, bool negateFromSave);

    // Shortcuts to the root's current object; a root must exist.
    static void Add(RUNTIMESTAT stat, std::int32_t value);
    static void Set(RUNTIMESTAT stat, std::int32_t value);
    static void SetFloat(RUNTIMESTAT stat, float value);
    static std::int32_t Get(RUNTIMESTAT stat);
    static float GetFloat(RUNTIMESTAT stat);
    static void Reset(RUNTIMESTAT stat);
    static void ResetFloat(RUNTIMESTAT stat);

private:
    static bool InRange(RUNTIMESTAT stat);
    static RuntimeStatisticsBase& Current();
};

}  // namespace Varnel

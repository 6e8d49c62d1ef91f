#pragma once
// The slot store of the runner's persistent player state: typed slot arrays indexed by the save-slot
// enumerations, every write passed through the authored per-slot limits and counted in a generation
// counter, and the whole state as one byte image, the save blob (format version 1), and back.
// Main thread only.
//
// The state counts as saved only once the save row was written: a save in flight or a failed write
// leaves it unsaved, so the next save point writes it again.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/data/DoubleValues.h"
#include "playerdata/data/FloatValues.h"
#include "playerdata/data/IntValueFlag.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/LongValues.h"
#include "core/enums/RUNTIMESTAT.h"

namespace Varnel {
class RuntimeStatisticsBase;
}
namespace Varnel::Database {
class UpdateSaveData;
}

namespace Varnel::UserDataHandling {

class SaveValueLimitsAsset;

enum class LoadSaveResult { Accepted, UnsupportedVersion, OlderGeneration, DecodeFailed };

class UserDataBase : public std::enable_shared_from_this<UserDataBase> {
public:
    using RUNTIMESTAT = Brivo::Enums::RUNTIMESTAT;
    static constexpr int kInts = static_cast<int>(IntValues::MAX);
    static constexpr int kFloats = static_cast<int>(FloatValues::MAX);
    static constexpr int kDoubles = static_cast<int>(DoubleValues::MAX);
    static constexpr int kLongs = static_cast<int>(LongValues::MAX);
    static constexpr int kStats = static_cast<int>(RUNTIMESTAT::MAX);
    static constexpr std::int32_t kSaveVersion = 1;

    UserDataBase();
    virtual ~UserDataBase();

    std::int32_t generationCount = 0;
    std::int32_t generationCountLoaded = 0;
    std::array<std::int32_t, kInts> intValues{};
    std::array<float, kFloats> floatValues{};
    std::array<double, kDoubles> doubleValues{};
    std::array<std::int64_t, kLongs> longValues{};
    std::array<std::int64_t, kStats> statValues{};
    bool recordChanges = true;
    std::string guidString;

    std::int32_t getInt(IntValues iv) const;
    void setInt(IntValues iv, std::int32_t val);
    std::int32_t modifyInt(IntValues iv, std::int32_t change);
    std::int64_t getLong(LongValues lv) const;
    void setLong(LongValues lv, std::int64_t val);
    std::int64_t modifyLong(LongValues lv, std::int64_t change);
    float getFloat(FloatValues fv) const;
    void setFloat(FloatValues fv, float val);
    float modifyFloat(FloatValues fv, float change);
    double getDouble(DoubleValues dv) const;
    void setDouble(DoubleValues dv, double val);
    double modifyDouble(DoubleValues dv, double change);
    bool getIntFlag(IntValueFlag f) const;
    void setIntFlag(IntValueFlag f, bool set);
    std::int64_t getStat(RUNTIMESTAT s) const;
    void setStat(RUNTIMESTAT s, std::int64_t value);
    void AddStats(const RuntimeStatisticsBase& runtimeStats, std::int32_t multiplier);
    void init() {}

    // The blob of the current state; version becomes 1. The state is "being saved" from here on.
    std::vector<std::uint8_t> GenerateSaveData(std::int32_t& version);
    virtual std::vector<std::uint8_t> GenerateSaveData_v1();
    // Makes the save-row job (building blob, version and timestamp when not given) and queues it when
    // executeAsync. Null when no account is selected.
    virtual std::shared_ptr<Database::UpdateSaveData> SaveToDatabase(std::int32_t version, std::int32_t timestamp,
                                                                     std::optional<std::vector<std::uint8_t>> blob,
                                                                     bool executeAsync);
    // Accepts a stored save. The blob is not modified.
    LoadSaveResult LoadSave(std::int32_t version, std::int32_t timestamp, std::int32_t generationCount,
                            const std::vector<std::uint8_t>& blob);
    virtual bool LoadSave_v1(const std::vector<std::uint8_t>& blob, std::int32_t timestamp);
    static bool CheckInBounds(std::int32_t& count, std::int32_t max, const char* name);

    // Whether a save point has something to write: a change since the state last saved or loaded
    // that is not already on its way to the file.
    bool NeedsSave() const;
    // The end of a save-row write of `generation` (any thread's job, reported on the main thread).
    void SaveFinished(std::int32_t generation, bool written);

private:
    void Changed() {
        if (recordChanges) ++generationCount;
    }
    const SaveValueLimitsAsset* Limits() const;

    bool holdsStoredState_ = false;  // a save was loaded or made: older saves must not replace it
    std::optional<std::int32_t> generationSaving_;
};

}  // namespace Varnel::UserDataHandling

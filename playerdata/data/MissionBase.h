#pragma once
// The player's record of one mission: the authored stage targets, the progress toward the current
// stage and how many stages are completed and claimed. Stages go open -> completed -> claimed, one
// at a time; the record packs into one integer save slot.
#include <cstdint>
#include <vector>

#include "playerdata/data/MissionTargetType.h"

namespace Brivo {

class MissionBase {
public:
    struct Unpacked {
        std::int32_t progress = 0;
        std::int32_t completed = 0;
        std::int32_t claimed = 0;
    };

    std::vector<std::int32_t> targetMax;
    Brivo::MissionTargetType MissionTargetType = Brivo::MissionTargetType::IncrementalTargets;
    std::int32_t specificTargetIndex = -1;
    std::int32_t progress = 0;
    std::int32_t completion = 0;
    std::int32_t claim = 0;
    std::int32_t progressShownGameplay = 0;

    virtual ~MissionBase() = default;

    std::int32_t completionCount() const { return completion; }
    void completionCount(std::int32_t value) { completion = value; }
    std::int32_t claimCount() const { return claim; }
    void claimCount(std::int32_t value) { claim = value; }
    std::int32_t currentProgress() const { return progress; }

    void setMissionTypeToSpecificTargetWithIndex(std::int32_t index);
    // Restores the record from its packed slot value; the saved stage counts are kept (clamped to
    // the stages the mission has), so a load never takes stars away.
    void initMissionProgress(std::int32_t saveValue);
    // A run plays the mission from its first stage, whatever the save holds; the data handler keeps
    // the saved record at its best and reads it back when the run is over.
    void initMissionProgressOnLevelStart() {
        progress = 0;
        completion = 0;
        claim = 0;
    }

    bool isMissionCompleted() const;
    bool isMissionClaimed() const;
    bool isMissionReadyToBeClaimed() const;
    std::int32_t currentTarget() const;
    std::int32_t previousTarget() const;

    // 0: nothing changed, 1: progress changed, 2: a stage was completed.
    std::int32_t updateProgress(std::int32_t progress, bool autoComplete);
    std::int32_t setProgress(std::int32_t progress, bool autoComplete);
    bool claimMissionTarget();

    std::int32_t GetPackedSaveValue() const { return PackMissionSave(progress, completion, claim); }
    static std::int32_t PackMissionSave(std::int32_t score, std::int32_t completedCount, std::int32_t claimedCount);
    static Unpacked UnpackMissionSave(std::int32_t value);

protected:
    std::int32_t TargetCount() const { return static_cast<std::int32_t>(targetMax.size()); }
    bool SpecificIndexValid() const { return specificTargetIndex >= 0 && specificTargetIndex < TargetCount(); }
    // The specific target, or 0 with the error when its index is not set.
    std::int32_t SpecificTargetValue() const;
};

}  // namespace Brivo

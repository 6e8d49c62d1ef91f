/*
 * Tracks a mission's progress through its targets and packs that state into one save integer. A
 * mission either works through all targets in turn or plays a single chosen one, and nearly every
 * method branches on that type. Progress raises completion, and claiming then raises claim, which
 * in the incremental type must catch up before updateProgress counts again. For a single target,
 * the index has to be set before the saved progress is loaded.
 */
#include "playerdata/data/MissionBase.h"

#include <algorithm>
#include <string>

#include "core/logging/Log.h"

namespace Brivo {

namespace {

void Error(const std::string& text) { Varnel::Log::WriteError(text); }

std::string TypeName(MissionTargetType type) { return Enums::ToString(type); }

}  // namespace

void MissionBase::setMissionTypeToSpecificTargetWithIndex(std::int32_t index) {
    if (index < 0 || index >= TargetCount()) {
        Error("Invalid index: " + std::to_string(index));
        return;
    }
    // The left-hand name is the member, the right-hand one the enum it hides; a name before :: is
    // looked up among types and namespaces only, so both work in one statement.
    MissionTargetType = MissionTargetType::SpecificTarget;
    specificTargetIndex = index;
    progressShownGameplay = 0;
}

// Unpacks the saved value and limits it to the stages that exist now. A single target has just one
// stage, so a saved completion of 3 becomes 1.
void MissionBase::initMissionProgress(std::int32_t saveValue) {
    if (MissionTargetType == MissionTargetType::SpecificTarget && specificTargetIndex < 0) {
        Error("Set specificTargetIndex first.");
        return;
    }
    const Unpacked saved = UnpackMissionSave(saveValue);
    // Without authored targets the stage count is unknown: keep what was saved rather than lose it.
    const std::int32_t stages = MissionTargetType == MissionTargetType::SpecificTarget ? 1
                                : targetMax.empty()                                    ? saved.completed
                                                                                       : TargetCount();
    progress = saved.progress;
    completion = std::min(saved.completed, stages);
    // Claimed is limited by the already limited completion, so it can't exceed it even if the
    // saved value says so.
    claim = std::min(saved.claimed, completion);
}

bool MissionBase::isMissionCompleted() const {
    switch (MissionTargetType) {
        case MissionTargetType::IncrementalTargets: return completion >= TargetCount();
        case MissionTargetType::SpecificTarget: return completion >= 1;
    }
    // Reached only if the type holds a value outside the two enumerators, as each case returns.
    Error("Unhandled MissionTargetType");
    return false;
}

bool MissionBase::isMissionClaimed() const {
    switch (MissionTargetType) {
        case MissionTargetType::IncrementalTargets: return claim >= TargetCount();
        // A single target has no separate claim step here: it counts as claimed once completed,
        // and so isMissionReadyToBeClaimed is false for it.
        case MissionTargetType::SpecificTarget: return completion > 0;
    }
    Error("Unhandled MissionTargetType");
    return false;
}

bool MissionBase::isMissionReadyToBeClaimed() const {
    switch (MissionTargetType) {
        case MissionTargetType::IncrementalTargets: return claim < completion;
        case MissionTargetType::SpecificTarget: return false;
    }
    Error("Unhandled MissionTargetType");
    return false;
}

std::int32_t MissionBase::SpecificTargetValue() const {
    if (!SpecificIndexValid()) {
        Error("Failed to update progress. Did you forgot to set specific target index? " + std::to_string(specificTargetIndex));
        return 0;
    }
    return targetMax[static_cast<std::size_t>(specificTargetIndex)];
}

// Gives the target being worked on, and 0 once there is none left. Together with previousTarget it
// bounds the current stage: with targets 10, 20, 30 and one stage completed, previous is 10 and
// current is 20; with all three completed they are 30 and 0.
std::int32_t MissionBase::currentTarget() const {
    switch (MissionTargetType) {
        case MissionTargetType::IncrementalTargets:
            return completion >= 0 && completion < TargetCount() ? targetMax[static_cast<std::size_t>(completion)] : 0;
        case MissionTargetType::SpecificTarget:
            if (isMissionCompleted()) return 0;
            return SpecificTargetValue();
    }
    Error("Unhandled MissionTargetType " + TypeName(MissionTargetType));
    return 0;
}

std::int32_t MissionBase::previousTarget() const {
    switch (MissionTargetType) {
        case MissionTargetType::IncrementalTargets:
            return completion > 0 && completion <= TargetCount() ? targetMax[static_cast<std::size_t>(completion - 1)] : 0;
        case MissionTargetType::SpecificTarget:
            if (!isMissionCompleted()) return 0;
            return SpecificTargetValue();
    }
    Error("Unhandled MissionTargetType " + TypeName(MissionTargetType));
    return 0;
}

// Adds to the progress and returns 0 if nothing was counted, 1 if progress was made or the target
// was reached without autoComplete, and 2 if at least one stage was completed.
std::int32_t MissionBase::updateProgress(std::int32_t amount, bool autoComplete) {
    switch (MissionTargetType) {
        case MissionTargetType::IncrementalTargets: {
            // A completed stage has to be claimed before the next one counts, hence claim must
            // equal completion.
            if (amount <= 0 || completion < 0 || completion >= TargetCount() || claim != completion) return 0;
            const std::int32_t target = targetMax[static_cast<std::size_t>(completion)];
            if (progress >= target) return 0;
            progress += amount;
            if (progress < target) return 1;
            // Progress is cut to the target, so the surplus is not carried into the next stage: 8
            // + 5 against a target of 10 leaves 10. It is not reset either, so the next stage goes
            // on from 10.
            progress = target;
            if (!autoComplete) return 1;
            // Following stages whose target is already reached complete with this one.
            for (std::int32_t s = completion; s < TargetCount(); ++s)
                if (target >= targetMax[static_cast<std::size_t>(s)]) ++completion;
            // With targets 10, 10, 30, reaching 10 completes two stages at once, and both must be
            // claimed before progress goes on to 30.
            return 2;
        }
        case MissionTargetType::SpecificTarget: {
            if (amount <= 0 || isMissionCompleted()) return 0;
            if (!SpecificIndexValid()) {
                Error("Failed to update progress. Did you forgot to set specific target index?");
                return 0;
            }
            const std::int32_t target = targetMax[static_cast<std::size_t>(specificTargetIndex)];
            progress += amount;
            if (progress < target) return 1;
            progress = target;
            if (!autoComplete) return 1;
            ++completion;
            return 2;
        }
    }
    Error("Unhandled MissionTargetType");
    return 0;
}

// Takes an absolute value where updateProgress takes an increment, with the same return codes. It
// does not wait for claims, and a lower value than before reduces the progress of an open stage.
std::int32_t MissionBase::setProgress(std::int32_t value, bool autoComplete) {
    if (value < 0) return 0;
    switch (MissionTargetType) {
        case MissionTargetType::IncrementalTargets: {
            if (targetMax.empty()) {
                Error("Failed to set progress. The mission has no targets.");
                return 0;
            }
            progress = value;
            if (completion >= 0 && completion < TargetCount()) {
                const std::int32_t target = targetMax[static_cast<std::size_t>(completion)];
                if (value >= target) {
                    progress = target;
                    if (!autoComplete) return 1;
                    // One call completes one stage at most: with targets 10 and 20, setting 25
                    // gives progress 10 and completion 1, and a second call with 25 reaches 20 and
                    // completion 2.
                    ++completion;
                    return 2;
                }
            }
            // Once all stages are completed, progress stays at the last target whatever value is
            // passed.
            if (completion >= TargetCount()) progress = targetMax.back();
            return 1;
        }
        case MissionTargetType::SpecificTarget: {
            if (!SpecificIndexValid()) {
                Error("Failed to set progress. Did you forgot to set specific target index?");
                return 0;
            }
            const std::int32_t target = targetMax[static_cast<std::size_t>(specificTargetIndex)];
            progress = value;
            // The single target can complete only from the state where nothing is completed or
            // claimed.
            if (completion == claim && completion == 0) {
                if (value < target) return 1;
                progress = target;
                if (!autoComplete) return 1;
                completion = claim + 1;
                return 2;
            }
            if (completion > 0) progress = target;
            return 1;
        }
    }
    Error("Unhandled MissionTargetType");
    return 0;
}

// Claims one stage per call and never changes completion, so two completed stages need two calls.
// A single target is judged by its progress and can be claimed once.
bool MissionBase::claimMissionTarget() {
    switch (MissionTargetType) {
        case MissionTargetType::IncrementalTargets:
            if (isMissionReadyToBeClaimed() && claim < TargetCount()) {
                ++claim;
                return true;
            }
            return false;
        case MissionTargetType::SpecificTarget:
            if (claim <= 0 && SpecificIndexValid() && progress >= targetMax[static_cast<std::size_t>(specificTargetIndex)]) {
                ++claim;
                return true;
            }
            Error("Claim failed. Should not be possible to even try claiming if it is not possible.");
            return false;
    }
    Error("Unhandled MissionTargetType");
    return false;
}

std::int32_t MissionBase::PackMissionSave(std::int32_t score, std::int32_t completedCount, std::int32_t claimedCount) {
    // Each count gets one decimal digit of the low byte, so a completed count of 12 would spill
    // into the claimed digit. Bad counts are logged and limited, and a value is still returned.
    // Completed is limited first because it is the upper bound for claimed.
    if (completedCount > 9) {
        Error("PackMissionSave completedCount too big " + std::to_string(completedCount));
        completedCount = 9;
    } else if (completedCount < 0) {
        Error("PackMissionSave completedCount too small " + std::to_string(completedCount));
        completedCount = 0;
    }
    if (claimedCount > completedCount) {
        Error("PackMissionSave claimedCount too big " + std::to_string(claimedCount) + " completedCount " +
              std::to_string(completedCount));
        claimedCount = completedCount;
    } else if (claimedCount < 0) {
        Error("PackMissionSave claimedCount too small " + std::to_string(claimedCount));
        claimedCount = 0;
    }
    // The shift goes through unsigned so a negative progress packs without undefined behaviour.
    const auto high = static_cast<std::uint32_t>(score) << 8;
    // The low byte holds claimed * 10 + completed, at most 99. Progress 250 with 2 completed and 1
    // claimed gives 250 * 256 + 12 = 64012. Progress has the upper 24 bits, so it must lie between
    // -8388608 and 8388607 to survive the round trip.
    return static_cast<std::int32_t>(high | static_cast<std::uint32_t>(claimedCount * 10 + completedCount));
}

// Reverses the packing: 64012 gives progress 250, low byte 12, so 2 completed and 1 claimed. The
// signed shift keeps a negative progress negative. Nothing is checked here: a low byte of 255
// yields 5 completed and 25 claimed, which initMissionProgress then limits.
MissionBase::Unpacked MissionBase::UnpackMissionSave(std::int32_t value) {
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) & 0xFFu);
    return {value >> 8, low % 10, low / 10};
}

}  // namespace Brivo

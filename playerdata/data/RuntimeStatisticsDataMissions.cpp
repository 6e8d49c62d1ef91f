/*
 * Connects the current run to the authored missions. SetupCurrentMission records which mission is
 * played and its type, and the target and progress queries then rely on that type to choose a
 * counter or a word length. Both queries answer 0 unless the play mode is a mission run.
 */
#include <algorithm>
#include <string>

#include "core/logging/Log.h"
#include "playerdata/tables/MissionDetailsSO.h"
#include "playerdata/tables/MissionsAsset.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Brivo {

namespace {

// Null covers a missing asset as well as an index outside the list. The pointer refers into the
// asset's own vector, so it should not be kept across a change of that list.
const Mission* MissionAt(std::int32_t index) {
    const MissionsAsset* asset = Varnel::PlayerDataHost::Get().Missions();
    if (!asset || index < 0) return nullptr;
    const auto& missions = asset->Missions;
    return index < static_cast<std::int32_t>(missions.size()) ? &missions[static_cast<std::size_t>(index)] : nullptr;
}

// Letters as the player sees them: UTF-8 continuation bytes are not counted.
std::int32_t Letters(const std::string& word) {
    return static_cast<std::int32_t>(std::count_if(word.begin(), word.end(), [](char c) {
        // Continuation bytes have the top bits 10. "CAFÉ" is five bytes in UTF-8, but the second
        // byte of É (0x89) masks to 0x80 and is skipped, giving 4.
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

}  // namespace

void RuntimeStatisticsData::SetupCurrentMission(std::int32_t missionIndex) {
    GrindMissionSavedTargetValue = 0;
    MissionRewards.clear();
    const Mission* mission = MissionAt(missionIndex);
    if (!mission) return;
    CurrentMissionIndex = missionIndex;
    // Remembers how many stages were complete at setup, so the count can later be compared with
    // this starting point.
    MissionCompletionCountOnStart = mission->completion;
    const MissionDetailsSO* details = Varnel::PlayerDataHost::Get().MissionDetails();
    MissionType = details ? details->GetMissionType(mission->MissionGoal) : Enums::MissionType::None;
}

std::int32_t RuntimeStatisticsData::CurrentMissionTarget(std::int32_t missionIndex, bool previousTarget) const {
    // The default index is -1 until a mission is set up; MissionAt refuses it, so the answer is
    // then 0.
    if (missionIndex < 0) missionIndex = CurrentMissionIndex;
    if (PlayMode != PLAYMODE::mission) return 0;
    const Mission* mission = MissionAt(missionIndex);
    if (!mission) return 0;
    if (MissionType != Enums::MissionType::Collect_WordCard)
        return previousTarget ? mission->previousTarget() : mission->currentTarget();
    // A word mission has no numeric target, so the number of letters in its word stands in for
    // one.
    const bool stageOpen = !mission->isMissionCompleted();
    if ((!previousTarget && stageOpen) || (previousTarget && mission->completion > 0))
        return Letters(mission->GetNextTargetString());
    return 0;
}

std::int32_t RuntimeStatisticsData::CurrentMissionProgress(std::int32_t missionIndex, bool previousTarget) const {
    if (missionIndex < 0) missionIndex = CurrentMissionIndex;
    if (PlayMode != PLAYMODE::mission || !MissionAt(missionIndex)) return 0;
    std::int32_t progress = 0;
    switch (MissionType) {
        case Enums::MissionType::Run: progress = GetValue(Enums::RUNTIMESTAT::MissionDistanceRan); break;
        case Enums::MissionType::Collect_Cup: progress = GetValue(Enums::RUNTIMESTAT::CountMissionItemCollected); break;
        case Enums::MissionType::Get_StarPoint: progress = GetValue(Enums::RUNTIMESTAT::StuntScoreGained); break;
        default:
            // Collected letters live in the level's energy meters, which this record does not reach.
            Varnel::Log::WriteError("Unhandled MissionType " + Enums::ToString(MissionType));
            return 0;
    }
    // Progress is capped at the target: 730 metres run against a target of 500 are reported as
    // 500.
    return std::min(progress, CurrentMissionTarget(missionIndex, previousTarget));
}

}  // namespace Brivo

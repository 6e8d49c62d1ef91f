// The level manager's run state: game modes, the current site template and the end of the run.
#include <cmath>
#include <string>

#include "core/enums/EnumNames.h"
#include "core/logging/Log.h"
#include "level/LevelManager.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/IntValues.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "playerdata/data/UserData.h"
#include "runmodes/skills/FirstPersonSkill.h"

namespace Brivo {

namespace {

using Enums::RUNTIMESTAT;

const RuntimeStatisticsData* RunStats() { return RuntimeStatisticsData::ThisRun(); }

// 0 without a run's statistics.
std::int32_t RunStat(RUNTIMESTAT stat) {
    // Read afresh on each call, so a value written through SetValue shows up in the next query.
    const RuntimeStatisticsData* stats = RunStats();
    return stats ? stats->GetValue(stat) : 0;
}

// True only when the NoRandomizeTransitionOrder flag is set and the site's own entry asks for it.
bool TryOptionalFirst(Enums::Site site) {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    if (!configs || !configs->CheckFlag(BOOLEANFLAGS::NoRandomizeTransitionOrder)) return false;
    // Site numbers start one above their table index. A value of 0 would wrap to a huge index,
    // which the size check below rejects.
    const auto index = static_cast<std::size_t>(site) - 1;
    const auto& sites = configs->siteValues.sites;
    return site != Enums::Site::None && index < sites.size() && sites[index].tryQuickOptionalSiteChangeFirst;
}

// Either transition may be absent, so each is tested before its accumulated weight is reset.
void ClearTransitionWeights(SiteTemplate& t) {
    if (t.WeightOptionalTransition) t.WeightOptionalTransition->WeightAccumulated = 0;
    if (t.WeightForcedTransition) t.WeightForcedTransition->WeightAccumulated = 0;
}

}  // namespace

bool LevelManager::AlwaysTryOptionalSiteChangeFirst(Enums::Site site) { return TryOptionalFirst(site); }

// The play mode picks which distance counts as the score. Without statistics the mode reads as not
// a mission and the result is 0.
std::int32_t LevelManager::CurrentRunScore() const {
    const RuntimeStatisticsData* stats = RunStats();
    const bool mission = stats && stats->PlayMode == PLAYMODE::mission;
    return RunStat(mission ? RUNTIMESTAT::MissionDistanceRan : RUNTIMESTAT::FreeRunDistanceRunned);
}

// Reads as the value 0 when there are no run statistics.
Enums::BlockDifficulty LevelManager::CurrentMaxBlockDifficulty() const {
    return static_cast<Enums::BlockDifficulty>(RunStat(RUNTIMESTAT::CurrentBlockDifficulty));
}

// Stops at VeryHard; further calls leave the value alone.
void LevelManager::TryIncreaseCurrentMaxBlockDifficultyByOneStep() {
    RuntimeStatisticsData* stats = RuntimeStatisticsData::ThisRun();
    const std::int32_t now = stats ? stats->GetValue(RUNTIMESTAT::CurrentBlockDifficulty) : 0;
    if (stats && now < static_cast<std::int32_t>(Enums::BlockDifficulty::VeryHard))
        stats->SetValue(RUNTIMESTAT::CurrentBlockDifficulty, now + 1);
}

// A difficulty outside VeryEasy to VeryHard is ignored rather than clamped, so the stored one
// stays.
void LevelManager::SetCurrentMaxBlockDifficulty(Enums::BlockDifficulty difficulty) {
    RuntimeStatisticsData* stats = RuntimeStatisticsData::ThisRun();
    if (!stats || difficulty < Enums::BlockDifficulty::VeryEasy || difficulty > Enums::BlockDifficulty::VeryHard) return;
    stats->SetValue(RUNTIMESTAT::CurrentBlockDifficulty, static_cast<std::int32_t>(difficulty));
}

// Asking for the mode already running does nothing, so the player is not told again and
// changeDistance is dropped.
void LevelManager::ChangeGameMode(Enums::GameMode newGameMode, float changeDistance) {
    // The flight's energy pause comes with the flight itself.
    if (newGameMode == CurrentGameMode) return;
    // The flight has its own cameras: a first-person view would fight them.
    if (newGameMode == Enums::GameMode::SuperHero) Varnel::Skills::FirstPersonSkill::FirstPersonActive = false;
    // Stored before the player is notified, because CheckGameMode is handed the distance but not
    // the mode.
    CurrentGameMode = newGameMode;
    if (Brivo::MainCharacterController* player = MainCharacterController.Get()) player->CheckGameMode(changeDistance);
}

// Returns to Default in the same order as ChangeGameMode: the mode first, then the player. Ending
// twice notifies the player once.
void LevelManager::EndGameMode(float changeDistance) {
    if (CurrentGameMode == Enums::GameMode::Default) return;
    CurrentGameMode = Enums::GameMode::Default;
    if (Brivo::MainCharacterController* player = MainCharacterController.Get()) player->CheckGameMode(changeDistance);
}

// Takes shared ownership of the template; null is accepted and leaves no current site.
void LevelManager::ChangeCurrentSiteTemplate(std::shared_ptr<SiteTemplate> siteTemplate) {
    // Weights are cleared only on a real change to a site that tries its optional transition
    // first. Setting the same template again keeps what has accumulated.
    if (siteTemplate && siteTemplate != CurrentSiteTemplate && AlwaysTryOptionalSiteChangeFirst(siteTemplate->site)) {
        ClearTransitionWeights(*siteTemplate);
        // The outgoing template must be cleared before the assignment below replaces it.
        if (CurrentSiteTemplate) ClearTransitionWeights(*CurrentSiteTemplate);
    }
    CurrentSiteTemplate = std::move(siteTemplate);
}

// Sets how much distance the site has left. An unknown site is logged and leaves both timers as
// they were.
void LevelManager::SetSiteDistanceTimer(Enums::Site site, float distanceUsed) {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    const auto index = static_cast<std::size_t>(site) - 1;
    if (!configs || site == Enums::Site::None || index >= configs->siteValues.sites.size()) {
        Varnel::Log::WriteError("SetSiteDistanceTimer: no site values for " + Enums::ToString(site));
        return;
    }
    const auto& v = configs->siteValues.sites[index];
    if (v.tryQuickOptionalSiteChangeFirst) {
        // The distance is split into a quick part that runs now and a remainder on hold. With
        // distance 500, quickChangeDistance 200 and 50 already used, 300 goes on hold and the
        // timer starts at 150; without the split the timer would start at 450.
        siteDistanceTimerOnHold = static_cast<float>(v.distance - v.quickChangeDistance);
        siteDistanceTimer = static_cast<float>(v.quickChangeDistance) - distanceUsed;
    } else {
        siteDistanceTimer = static_cast<float>(v.distance) - distanceUsed;
    }
}

// Closes the run's books and may be called several times for one run, so each step has to stand
// repetition.
void LevelManager::RunEnded() {
    const RuntimeStatisticsData* stats = RunStats();
    DataHandler* data = DataHandler::instance.Get();
    UserData* user = data ? data->getUserData() : nullptr;
    const bool mission = stats && stats->PlayMode == PLAYMODE::mission;
    if (!mission && user) {
        const std::int32_t score = CurrentRunScore();
        // Only a strictly higher score is written, so a repeated report changes nothing.
        if (score > user->getInt(Varnel::UserDataHandling::IntValues::BestScore_FreeRun))
            user->setInt(Varnel::UserDataHandling::IntValues::BestScore_FreeRun, score);
    }
    // The leading bracket marks a reason that is already formatted, which keeps a second call from
    // wrapping it again.
    if (!reasonOfDeath.empty() && reasonOfDeath.front() != '[') {
        static const std::string kPrefix = "Obstacle_";
        if (reasonOfDeath.rfind(kPrefix, 0) == 0) reasonOfDeath.erase(0, kPrefix.size());
        // Floor rounds downwards for negative offsets too: "Obstacle_Box" with x 1.7 and z -0.3
        // becomes "[Box,1,-1]".
        reasonOfDeath = "[" + reasonOfDeath + "," + std::to_string(static_cast<int>(std::floor(reasonOfDeathOffset.x))) + "," +
                        std::to_string(static_cast<int>(std::floor(reasonOfDeathOffset.z))) + "]";
    }
    for (const auto& p : ActiveBlocks)
        if (RoadBlock* b = p->roadBlock.Get(); b && b->gameObject()->activeInHierarchy()) b->ReturnCollectablesToPool(true);
    // The run's end is reported by the menu command, the mission win and the close of the run alike;
    // the stunt score is paid for the first report only.
    if (stuntCoinsPaid_) return;
    // Set before the payout, so a report arriving during CoinsGiven finds the score already
    // settled.
    stuntCoinsPaid_ = true;
    if (data) data->CoinsGiven(ConvertStuntScoreToCoins(RunStat(RUNTIMESTAT::StuntScoreGained)), true);
}

}  // namespace Brivo

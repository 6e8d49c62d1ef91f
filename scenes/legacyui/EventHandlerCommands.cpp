// The menu's settings toggles, the town repair, the tutorials, the chase target and the repair resource
// purchase.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/logging/Log.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "level/context/RunResources.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "runmodes/TutorialSystem.h"
#include "scenes/legacyui/EventHandler.h"
#include "scenes/town/MissionFixes.h"

namespace Brivo {

namespace {

using Enums::GLOBALTYPE;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Null both when there is no handler and when it holds no user data, so the commands below need
// one test before they touch player values.
DataHandler* Data() {
    DataHandler* data = DataHandler::instance.Get();
    return data && data->getUserData() ? data : nullptr;
}

// The run's tutorial system; made on the application root's object when the run has none.
TutorialSystem* EnsureTutorialSystem() {
    // An existing system is returned first, so a level that raises both tutorial commands does not
    // add a second component to the root object.
    if (TutorialSystem* tutorials = TutorialSystem::Instance()) return tutorials;
    engine::SceneObject* root = RunContext::Current().Host().RootObject();
    if (!root) {
        Varnel::Log::WriteError("TutorialSystem needs the application root");
        return nullptr;
    }
    root->AddComponent<TutorialSystem>();
    // The answer is read back through Instance(), not taken from AddComponent, so callers still
    // have to test it for null.
    return TutorialSystem::Instance();
}

}  // namespace

// The getter and the setter share one name: the call without an argument reads, the one with an
// argument writes. Without player data the press does nothing.
void EventHandler::Button_ToggleMusic() {
    if (DataHandler* data = Data()) data->isMusicEnabled(!data->isMusicEnabled());
}

void EventHandler::Button_ToggleEffects() {
    if (DataHandler* data = Data()) data->isEffectSoundsEnabled(!data->isEffectSoundsEnabled());
}

void EventHandler::Button_ToggleNotifications() {
    if (DataHandler* data = Data()) data->IsNotificationsEnabled(!data->IsNotificationsEnabled());
}

void EventHandler::Event_MainMenuCharacterClicked(const std::string& arg) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Cuts at each comma and keeps empty pieces: "3,1" gives "3" and "1", "3," gives "3" and "".
    // The piece after the last comma is added behind the loop, so there is at least one part even
    // for an empty argument, and the check below refuses two or more commas.
    for (std::size_t comma = arg.find(','); comma != std::string::npos; comma = arg.find(',', start)) {
        parts.push_back(arg.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(arg.substr(start));
    if (parts.size() != 1 && parts.size() != 2) {
        Varnel::Log::WriteError("Invalid arguments " + Quoted(arg));
        return;
    }
    for (const std::string& part : parts) (void)ParseInt(part);
}

void EventHandler::Event_ClosePanel(const std::string& arg) {
    if (!ParseInt(arg)) Varnel::Log::WriteError("Event_ClosePanel int parse failed " + Quoted(arg));
}

void EventHandler::Event_Open_MissionsArea() { Varnel::Log::WriteError("legacy event"); }

void EventHandler::Event_FixMissionAsset() {
    if (MissionFixes* fixes = MissionFixes::instance.Get()) fixes->TestFixes();
}

void EventHandler::Button_TryToDoRepairs() {
    if (MissionFixes* fixes = MissionFixes::instance.Get()) fixes->TryToDoRepairs();
}

void EventHandler::Button_CloseApplication() { RunContext::Current().Host().Quit(); }

void EventHandler::Event_Mission_Tutorial() { EnsureTutorialSystem(); }

// A player who has finished the stunt tutorial gets neither the system nor the start. When there
// is no player data to ask, the tutorial counts as not done and is started.
void EventHandler::Event_Mission_StuntTutorial() {
    DataHandler* data = Data();
    if (data && data->IsStuntTutorialDone()) return;
    if (TutorialSystem* tutorials = EnsureTutorialSystem()) tutorials->StartStuntTutorial();
}

std::string EventHandler::ChaseTemplatePath(std::int32_t missionIndex) { return "Mission_" + std::to_string(missionIndex + 1); }

void EventHandler::Event_Mission_Chase() {
    LevelManager* level = LevelManager::Instance();
    const RuntimeStatisticsData* stats = RunContext::Current().Host().RuntimeStatistics();
    // The index must not be negative, because the path is built from index + 1: an index of -1
    // would ask for "Mission_0".
    if (!level || !stats || stats->CurrentMissionIndex < 0) {
        Varnel::Log::WriteError("Event_Mission_Chase outside a mission's level start");
        return;
    }
    // Only the path is handed to the level manager; nothing is loaded here. Each call appends one
    // more entry.
    level->MissionTemplatePaths.push_back(ChaseTemplatePath(stats->CurrentMissionIndex));
}

// The count of finished repair levels picks the next level, that level's cost list gives the
// amount needed, and the gap to what the player holds is bought in one purchase. Each refusal
// returns before the purchase, which is the last statement.
void EventHandler::Button_BuyResources(const std::string& arg) {
    const std::optional<std::int32_t> parsed = ParseInt(arg);
    if (!parsed) return;
    DataHandler* data = Data();
    const std::shared_ptr<MissionFixesAsset> repairs = RunContext::Current().Resources().MissionFixes();
    if (!data || !repairs) {
        Varnel::Log::WriteError("Button_BuyResources without player data or repair levels");
        return;
    }
    const auto resource = static_cast<GLOBALTYPE>(static_cast<std::int16_t>(*parsed));
    const auto& levels = repairs->RepairableLevels;
    // The count of finished levels is also the index of the next one: with 2 done, levels[2] is
    // the third level and the one to buy for. It must therefore stay below the list's size.
    const std::int32_t done = data->GetMissionFixedDoneCount();
    // With every level done (or a broken counter) there is no next level to buy for.
    if (done < 0 || static_cast<std::size_t>(done) >= levels.size()) {
        Varnel::Log::WriteError("Button_BuyResources no repair level after " + std::to_string(done) + " of " +
                                std::to_string(levels.size()) + " done, resourceType: " + Enums::ToString(resource));
        return;
    }
    // Stays 0 when the level does not ask for this resource, which ends in the "nothing missing"
    // refusal below. If a type were listed twice, the last amount would count.
    std::int32_t required = 0;
    for (const Structs::Value& cost : levels[static_cast<std::size_t>(done)].Costs)
        if (cost.Type == resource) required = cost.Amount;
    const std::int32_t current = data->GetResourceAmount(resource);
    // Taken in 64 bits so that extreme amounts cannot overflow the subtraction. With 50 required
    // and 20 held, 30 are missing.
    const std::int64_t missing = static_cast<std::int64_t>(required) - current;
    if (missing <= 0) {
        Varnel::Log::WriteError("Button_BuyResources error, resourceType: " + Enums::ToString(resource) +
                                " current: " + std::to_string(current) + " required: " + std::to_string(required));
        return;
    }
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    if (!configs) {
        Varnel::Log::WriteError("Button_BuyResources without the tuning, resourceType: " + Enums::ToString(resource));
        return;
    }
    // The 30 missing units at a base cost of 5 make a price of 150 coins. The 64-bit value lets
    // the check below see a price too large for the 32-bit amounts instead of a wrapped one.
    const std::int64_t price = missing * configs->ResourceBaseCost;
    if (missing > std::numeric_limits<std::int32_t>::max() || price > std::numeric_limits<std::int32_t>::max() ||
        price < 0) {
        Varnel::Log::WriteError("Button_BuyResources price out of range, resourceType: " + Enums::ToString(resource) +
                                " missing: " + std::to_string(missing));
        return;
    }
    // The first value is the coins to pay, the second the resource to receive. Both casts keep
    // their value because of the range check above.
    data->PurchaseCurrency(Structs::Value(GLOBALTYPE::Currency_Coins, static_cast<std::int32_t>(price)),
                           Structs::Value(resource, static_cast<std::int32_t>(missing)));
}

}  // namespace Brivo

/*
 * Prepares what a long test run needs: a content folder with altered mission and damage settings,
 * and a data folder whose save is well advanced. The content is edited as JSON in the copy, so the
 * source tree stays unchanged. The save is first created by a real headless start of the game,
 * then changed through EditSave.
 */
#include "tests/run/TourRun.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "playerdata/data/IntValueFlag.h"
#include "playerdata/data/UserData.h"
#include "tests/run/GameRun.h"
#include "tests/run/StoredSave.h"

namespace brivo_test {

namespace fs = std::filesystem;

namespace {
nlohmann::json ReadJson(const fs::path& file) { return nlohmann::json::parse(ReadFile(file)); }
void WriteJson(const fs::path& file, const nlohmann::json& value) { std::ofstream(file) << value.dump(2) << "\n"; }
}  // namespace

void CopyLastingContent(const fs::path& folder) {
    // Without an overwrite option this copy throws on a file that already exists, so the folder
    // must not hold an earlier copy.
    fs::copy(BRIVO_SOURCE_DIR "/content", folder, fs::copy_options::recursive);
    const fs::path missions = folder / "ScriptObjectAssets/MissionsAsset.asset";
    nlohmann::json m = ReadJson(missions);
    m["Missions"][kTourMission]["targetMax"] = {1000000, 2000000, 3000000};
    WriteJson(missions, m);
    const fs::path tuning = folder / "ScriptObjectAssets/GeneralConfigs.asset";
    nlohmann::json g = ReadJson(tuning);
    g["headCollisonDamage"] = 0;
    g["sideCollisonDamage"] = 0;
    WriteJson(tuning, g);
}

std::string MakeTourPlayer(const fs::path& data, const std::function<void(Brivo::UserData&)>& more) {
    const RunResult first = RunBrivo("--headless --frames 600 --data-dir " + data.string());
    if (first.exitCode != 0) return "the first start failed:\n" + first.output;
    using Varnel::UserDataHandling::IntValueFlag;
    using Varnel::UserDataHandling::IntValues;
    return EditSave(data / "Lokset.sqlite", [&](Brivo::UserData& save) {
        // With kTourMission at 2, missions 0 and 1 count as completed and claimed, and index 2
        // selects the third.
        save.setInt(IntValues::MissionsCompletedCount, kTourMission);
        save.setInt(IntValues::MissionsClaimedCount, kTourMission);
        save.setInt(IntValues::SelectedMissionIndex, kTourMission);
        // Won levels have opened the other sites: a run may start and change into any of them.
        for (const IntValueFlag site : {IntValueFlag::Site_FossilMuseum_Unlocked, IntValueFlag::Site_YouLeYuan_Unlocked,
                                        IntValueFlag::Site_Plante_Unlocked})
            save.setIntFlag(site, true);
        // Runs after the tour's own values, so the caller can override them; an empty function
        // would throw if called.
        if (more) more(save);
    });
}

}  // namespace brivo_test

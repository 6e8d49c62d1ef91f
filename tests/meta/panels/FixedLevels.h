/*
 * Swaps the leading rows of the map table for known ones, so that a test's expected texts and
 * goals can be read off this header. The one function loads the shipped JSON document, overwrites
 * rows in memory by position and hands the edited text to the table builder; the file on disk is
 * not written. The rest of the document passes through as shipped. Call it before the code under
 * test reads the tables.
 */
#pragma once
// Levels 0 to 7 as fixed rows of every task type, put over the shipped map table: a test of how a
// panel shows each kind of task should not change with the shipped campaign.
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "framework/tables/TableHelper.h"

namespace paneltest {

// Rows are matched by position, so the Ids must run from 0 in order. In the counted tasks, the
// Task arguments are the goals for one, two and three stars, kept as strings, and the last one
// recurs in TaskName: "1250" and "Run 1250 m". The PlotFragments rows hold words there instead.
// Reward amounts are plain numbers. Change a goal together with its texts.
inline constexpr const char* kFixedLevels = R"([
 {"Id": 0, "Name": "Level01", "Chapter": "1", "Icon": "Map_Banner_HopeTown", "LevelName": "1-1",
  "TaskType": "Chase", "TaskIcon": "Icon_Level_Chase", "TaskName": "Run 1250 m", "Reward1": "Coin",
  "Arg1": 100, "Reward2": "", "Arg2": 0,
  "TaskExplain": "Run 1250 m. Reach 400 m for one star, 750 m for two and 1250 m for three.",
  "Task": {"Arg1": "400", "Arg2": "750", "Arg3": "1250"}},
 {"Id": 1, "Name": "Level02", "Chapter": "1", "Icon": "Map_Banner_HopeTown", "LevelName": "1-2",
  "TaskType": "GoldCup", "TaskIcon": "Icon_Level_GoldCup", "TaskName": "Collect 11 gold cups",
  "Reward1": "Coin", "Arg1": 120, "Reward2": "", "Arg2": 0,
  "TaskExplain": "Collect the gold cups on the track: 3 for one star, 6 for two, all 11 for three.",
  "Task": {"Arg1": "3", "Arg2": "6", "Arg3": "11"}},
 {"Id": 2, "Name": "Level03", "Chapter": "1", "Icon": "Map_Banner_HopeTown", "LevelName": "1-3",
  "TaskType": "StarPower", "TaskIcon": "Icon_Level_StarPower", "TaskName": "Perform 7 stunts",
  "Reward1": "Coin", "Arg1": 140, "Reward2": "", "Arg2": 0,
  "TaskExplain": "Perform stunts in the air: 2 for one star, 4 for two, 7 for three.",
  "Task": {"Arg1": "2", "Arg2": "4", "Arg3": "7"}},
 {"Id": 3, "Name": "Level04", "Chapter": "1", "Icon": "Map_Banner_HopeTown", "LevelName": "1-4",
  "TaskType": "PlotFragments", "TaskIcon": "Icon_Level_PlotFragments", "TaskName": "Collect the letters",
  "Reward1": "Coin", "Arg1": 160, "Reward2": "", "Arg2": 0,
  "TaskExplain": "Collect the letters of RUN, JUMP and SLIDE. Each word completed earns a star.",
  "Task": {"Arg1": "RUN", "Arg2": "JUMP", "Arg3": "SLIDE"}},
 {"Id": 4, "Name": "Level05", "Chapter": "1", "Icon": "Map_Banner_HopeTown", "LevelName": "1-5",
  "TaskType": "DoubleMode", "TaskIcon": "Icon_Level_DoubleMode", "TaskName": "Get 19 break points",
  "Reward1": "Coin", "Arg1": 180, "Reward2": "Diamond", "Arg2": 5,
  "TaskExplain": "Smash obstacles in giant mode: 7 break points for one star, 13 for two, 19 for three.",
  "Task": {"Arg1": "7", "Arg2": "13", "Arg3": "19"}},
 {"Id": 5, "Name": "Level06", "Chapter": "2", "Icon": "Map_Banner_FossilMuseum", "LevelName": "2-1",
  "TaskType": "GoldCup", "TaskIcon": "Icon_Level_GoldCup", "TaskName": "Collect 12 gold cups",
  "Reward1": "Coin", "Arg1": 200, "Reward2": "", "Arg2": 0,
  "TaskExplain": "Collect the gold cups on the track: 4 for one star, 7 for two, all 12 for three.",
  "Task": {"Arg1": "4", "Arg2": "7", "Arg3": "12"}},
 {"Id": 6, "Name": "Level07", "Chapter": "2", "Icon": "Map_Banner_FossilMuseum", "LevelName": "2-2",
  "TaskType": "StarPower", "TaskIcon": "Icon_Level_StarPower", "TaskName": "Perform 8 stunts",
  "Reward1": "Coin", "Arg1": 220, "Reward2": "", "Arg2": 0,
  "TaskExplain": "Perform stunts in the air: 3 for one star, 5 for two, 8 for three.",
  "Task": {"Arg1": "3", "Arg2": "5", "Arg3": "8"}},
 {"Id": 7, "Name": "Level08", "Chapter": "2", "Icon": "Map_Banner_FossilMuseum", "LevelName": "2-3",
  "TaskType": "PlotFragments", "TaskIcon": "Icon_Level_PlotFragments", "TaskName": "Collect the letters",
  "Reward1": "Coin", "Arg1": 240, "Reward2": "", "Arg2": 0,
  "TaskExplain": "Collect the letters of HOPE, TOWN and DASH. Each word completed earns a star.",
  "Task": {"Arg1": "HOPE", "Arg2": "TOWN", "Arg3": "DASH"}}
])";

// Rebuilds the tables from the shipped document with the fixed levels in place of its first rows.
inline void UseFixedLevels() {
    // A file that cannot be opened leaves the text empty, and the parse below then throws, so a
    // wrong content root ends the test here.
    std::ifstream in(engine::AssetStore::contentRoot() + "/TableTool/allInOne.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json document = nlohmann::json::parse(text.str());
    // This must stay a reference: the rows are edited inside the document that is dumped below,
    // and a copy would leave the shipped rows in it.
    nlohmann::json& rows = document.at("map").at("Data");
    const nlohmann::json fixed = nlohmann::json::parse(kFixedLevels);
    // Whole rows are replaced, not merged field by field. The second bound keeps a shorter table
    // at its length, since indexing past the end of a JSON array would grow it: with 5 shipped
    // rows, 5 are replaced. Rows from 8 on stay as shipped.
    for (std::size_t i = 0; i < fixed.size() && i < rows.size(); ++i) rows[i] = fixed[i];
    // The reset comes first so that the tables are built anew from the edited document. Nothing
    // here puts the shipped rows back afterwards.
    Morvane::Excel2Json::Export::TableHelper::ResetForTests();
    Morvane::Excel2Json::Export::TableHelper::CreateAllTable(document.dump(), false);
}

}  // namespace paneltest

#!/usr/bin/env python3
"""Writes the campaign from one list of levels: the rows of the "map" table in
content/TableTool/allInOne.json and the missions of content/ScriptObjectAssets/MissionsAsset.asset.

Level i is map row i and mission i: the same kind, the same three star thresholds (the mission's
stage targets), the same words, and the texts the map shows are made from them, so the map, the
runner's mission meter and the settlement's star grade cannot disagree. Everything else in both
files is kept as it is; a mission's fields this script does not write (a chase target's
MissionEvent or EndBlock, say) are kept from the file, or set per level in MISSION_EXTRAS.

    tools/campaign/generate.py           write both files
    tools/campaign/generate.py --check   exit 1 when either file differs from what would be written
"""
import argparse
import json
import sys
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TABLES = ROOT / "content/TableTool/allInOne.json"
MISSIONS = ROOT / "content/ScriptObjectAssets/MissionsAsset.asset"
THEMES = ROOT / "content/ScriptObjectAssets/ThemeInfoAsset.asset"

# Kind -> (MissionGoal, map task type, map task icon). A goal's mission type is the goal's number
# (MissionDetails.asset); the map's task types are the rows of the "taskType" table.
KINDS = {
    "run": (1, "Chase", "Icon_Level_Chase"),
    "cups": (2, "GoldCup", "Icon_Level_GoldCup"),
    "letters": (3, "PlotFragments", "Icon_Level_PlotFragments"),
    "stunts": (4, "StarPower", "Icon_Level_StarPower"),
    "breaks": (5, "DoubleMode", "Icon_Level_DoubleMode"),
}

# Reward types of the game's item list.
COINS = 150
UNLOCK_SITE = 161

# Sites (ThemeInfoAsset) and the map banner of the chapters that play in them.
MINI_TOWN, SWEET_TOWN, FOSSIL_MUSEUM, YOU_LE_YUAN, PLANTE = 1, 2, 3, 4, 5
BANNERS = {
    MINI_TOWN: "Map_Banner_HopeTown",
    SWEET_TOWN: "Map_Banner_SweetTown",
    FOSSIL_MUSEUM: "Map_Banner_FossilMuseum",
    YOU_LE_YUAN: "Map_Banner_YouLeYuan",
    PLANTE: "Map_Banner_Plante",
}
# The site each chapter is set in; a chapter's site is opened by the last level of the chapter
# before the one where it first appears.
CHAPTER_SITES = [MINI_TOWN, SWEET_TOWN, FOSSIL_MUSEUM, PLANTE, YOU_LE_YUAN] * 2
# Open to a new player (the theme table's sites without an unlock flag); the others are won.
START_SITES = {MINI_TOWN, SWEET_TOWN}

FIRST_SAVE_SLOT = 20  # the save slot of mission 0; mission i keeps its record in slot 20 + i
LEVELS_PER_CHAPTER = 5


@dataclass
class Level:
    kind: str
    targets: tuple  # three growing counts (metres, cups, stunts, break points) or three words
    coins: int  # coins of the first star; the second and third pay two and four times as much
    unlock_site: int = 0  # a site the level's first star opens
    diamonds: int = 0  # shown on the map card
    extra: dict = field(default_factory=dict)  # further mission fields, e.g. a chase target


def run(a, b, c):
    return ("run", (a, b, c))


def cups(a, b, c):
    return ("cups", (a, b, c))


def stunts(a, b, c):
    return ("stunts", (a, b, c))


def breaks(a, b, c):
    return ("breaks", (a, b, c))


def letters(a, b, c):
    return ("letters", (a, b, c))


def star_steps(three, step):
    """One and two stars at three and six tenths of the three-star target, in whole steps."""
    one = max(step, round(three * 0.3 / step) * step)
    two = min(max(one + step, round(three * 0.6 / step) * step), three - step)
    return one, two, three


# The campaign, five levels a chapter: runs that grow by 250 m a chapter, and stunt levels (from the
# third level on, where stunt lanes start to appear) that ask one stunt more every two chapters.
# Only kinds a run can win on today's track: no block places gold cups or letters yet, and break
# points need giant mode, which a run is not sure to reach; "cups", "letters" and "breaks" levels
# wait until the track offers their targets.
def chapter(k):
    base = 1000 + 250 * k
    first_stunts = 3 + k // 2
    return [
        run(*star_steps(base, 50)),
        run(*star_steps(base + 100, 50)),
        stunts(*star_steps(first_stunts, 1)),
        run(*star_steps(base + 200, 50)),
        stunts(*star_steps(first_stunts + 1, 1)),
    ]


CHAPTERS = [chapter(k) for k in range(10)]

# Level index -> further fields of its mission record, e.g. the MissionEvent that makes a chase
# target for the level (the runner raises it at the level's start).
# Level 0, a new player's first run, opens with the tutorial blocks of MiniTown and SweetTown (then
# random blocks again: flag DontLoopPredefinedBlocks) and puts the chase target ahead
# (Event_Mission_Chase), whose celebration ends the level.
TUTORIAL_BLOCKS = [149, 150, 151, 152, 153, 154]
MISSION_EXTRAS = {0: {"MissionEvent": 58, "PredefinedBlocks": TUTORIAL_BLOCKS, "Flags": 4}}


def campaign():
    levels = []
    for number, entries in enumerate(CHAPTERS):
        for position, (kind, targets) in enumerate(entries):
            index = len(levels)
            last = position == LEVELS_PER_CHAPTER - 1
            nxt = CHAPTER_SITES[number + 1] if number + 1 < len(CHAPTER_SITES) else 0
            opens = nxt if last and nxt not in CHAPTER_SITES[: number + 1] and nxt not in START_SITES else 0
            levels.append(Level(kind, targets, coins=50 + 10 * index, unlock_site=opens,
                                diamonds=5 * (number + 1) if last else 0, extra=MISSION_EXTRAS.get(index, {})))
    return levels


def task_texts(level):
    a, b, c = level.targets
    if level.kind == "run":
        return f"Run {c} m", f"Run {c} m. Reach {a} m for one star, {b} m for two and {c} m for three."
    if level.kind == "cups":
        return (f"Collect {c} gold cups",
                f"Collect the gold cups on the track: {a} for one star, {b} for two, {c} for three.")
    if level.kind == "stunts":
        noun = "stunt" if c == 1 else "stunts"
        return f"Perform {c} {noun}", f"Perform stunts in the air: {a} for one star, {b} for two, {c} for three."
    if level.kind == "breaks":
        return (f"Get {c} break points",
                f"Smash obstacles in giant mode: {a} break points for one star, {b} for two, {c} for three.")
    return "Collect the letters", f"Collect the letters of {a}, {b} and {c}. Each word completed earns a star."


def check_level(index, level):
    if level.kind not in KINDS:
        raise SystemExit(f"level {index}: unknown kind {level.kind!r}")
    if len(level.targets) != 3:
        raise SystemExit(f"level {index}: needs three targets, has {level.targets!r}")
    if level.kind == "letters":
        # The stage target is the word's length; stages must grow and a dash would split the HUD's row.
        lengths = [len(w) for w in level.targets]
        if not all(w.isalpha() and w.isupper() and w.isascii() for w in level.targets):
            raise SystemExit(f"level {index}: words must be capital letters: {level.targets!r}")
    else:
        lengths = list(level.targets)
        if not all(isinstance(t, int) for t in lengths):
            raise SystemExit(f"level {index}: targets must be whole numbers: {level.targets!r}")
    if not (0 < lengths[0] < lengths[1] < lengths[2]):
        raise SystemExit(f"level {index}: stage targets must grow from above 0: {level.targets!r}")


def stage_targets(level):
    return [len(w) for w in level.targets] if level.kind == "letters" else list(level.targets)


def map_row(index, level):
    _, task_type, icon = KINDS[level.kind]
    chapter = index // LEVELS_PER_CHAPTER + 1
    name, explain = task_texts(level)
    return {
        "Id": index,
        "Name": f"Level{index + 1:02d}",
        "Chapter": str(chapter),
        "Icon": BANNERS[CHAPTER_SITES[chapter - 1]],
        "LevelName": f"{chapter}-{index % LEVELS_PER_CHAPTER + 1}",
        "TaskType": task_type,
        "TaskIcon": icon,
        "TaskName": name,
        "Reward1": "Coin",
        "Arg1": level.coins,
        "Reward2": "Diamond" if level.diamonds else "",
        "Arg2": level.diamonds,
        "TaskExplain": explain,
        "Task": {"Arg1": str(level.targets[0]), "Arg2": str(level.targets[1]), "Arg3": str(level.targets[2])},
    }


def coin_groups(level, unlock):
    groups = []
    for stage in range(3):
        rewards = [{"RewardType": COINS, "RewardValue": level.coins << stage}]
        if stage == 0 and unlock:
            rewards.append({"RewardType": UNLOCK_SITE, "RewardValue": unlock})
        groups.append({"TargetRewards": rewards})
    return groups


def mission(index, level, old):
    goal = KINDS[level.kind][0]
    record = {"MissionGoal": goal, "SaveValueInt": FIRST_SAVE_SLOT + index}
    if level.kind == "letters":
        for n, word in enumerate(level.targets, 1):
            record[f"TargetString{n}"] = word
    record["targetMax"] = stage_targets(level)
    # The first star pays its coins (and opens the site) at once; claiming a star pays it again,
    # and the claim of the opening star opens the site again after a lost save.
    record["MissionRewards"] = coin_groups(level, level.unlock_site)
    record["MissionClaimRewards"] = coin_groups(level, level.unlock_site)
    # Claiming the level before pays this level's "reached" group; the campaign pays nothing there.
    record["MissionReachedRewards"] = [{"TargetRewards": []}]
    owned = set(record) | {"TargetString1", "TargetString2", "TargetString3"}
    for key, value in old.items():
        if key not in owned:
            record[key] = value
    record.update(level.extra)
    return record


def build(tables, missions, levels, sites):
    task_types = {row["Name"] for row in tables["taskType"]["Data"]}
    reward_types = {row["Name"] for row in tables["rewardType"]["Data"]}
    for index, level in enumerate(levels):
        check_level(index, level)
        if KINDS[level.kind][1] not in task_types:
            raise SystemExit(f"level {index}: the taskType table has no {KINDS[level.kind][1]!r}")
        if level.unlock_site and level.unlock_site not in sites:
            raise SystemExit(f"level {index}: opens site {level.unlock_site}, which needs no opening or does not exist")
    if not {"Coin", "Diamond"} <= reward_types:
        raise SystemExit("the rewardType table lacks Coin or Diamond")
    opened = {level.unlock_site for level in levels if level.unlock_site}
    if opened != sites:
        raise SystemExit(f"sites never opened: {sorted(sites - opened)}")

    rows = [map_row(i, level) for i, level in enumerate(levels)]
    tables["map"]["Data"] = rows
    tables["map"]["IntKeys"] = {"id": {str(row["Id"]): i for i, row in enumerate(rows)}}
    old = missions["Missions"]
    missions["Missions"] = [mission(i, level, old[i] if i < len(old) else {}) for i, level in enumerate(levels)]


def locked_sites():
    try:
        themes = json.loads(THEMES.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        raise SystemExit(f"{THEMES}: {error}")
    return {info["Site"] for info in themes["SiteInfos"] if info["Site"] and info["UnlockValue"]}


def dump(document, indent):
    return json.dumps(document, ensure_ascii=False, indent=indent) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare the files with what would be written")
    args = parser.parse_args()

    documents = {}
    for path in (TABLES, MISSIONS):
        try:
            documents[path] = json.loads(path.read_text(encoding="utf-8"))
        except (OSError, ValueError) as error:
            raise SystemExit(f"{path}: {error}")
    build(documents[TABLES], documents[MISSIONS], campaign(), locked_sites())
    outputs = [(TABLES, dump(documents[TABLES], 1)), (MISSIONS, dump(documents[MISSIONS], 2))]

    stale = [path for path, text in outputs if path.read_text(encoding="utf-8") != text]
    if args.check:
        for path in stale:
            print(f"{path.relative_to(ROOT)} is not what tools/campaign/generate.py writes", file=sys.stderr)
        return 1 if stale else 0
    for path, text in outputs:
        if path in stale:
            path.write_text(text, encoding="utf-8")
            print(f"wrote {path.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

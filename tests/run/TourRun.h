#pragma once
// The long tour of the shipped track: the seed whose run meets every kind of site change, a player
// who has reached the third mission (stunt lanes are laid from there on) and opened every site, and
// a copy of the shipped content whose mission goal is out of reach and whose hits cost no life, so
// that the run lasts.
#include <filesystem>
#include <functional>
#include <string>

namespace Brivo {
class UserData;
}

namespace brivo_test {

inline constexpr int kTourSeed = 5;
// The seed's track lays every kind of site change within these frames (of 1/60 s).
inline constexpr int kTourFrames = 6850;
inline constexpr int kTourMission = 2;

// Copies the shipped content to `folder` and makes it last.
void CopyLastingContent(const std::filesystem::path& folder);

// A first start in `data` makes the save, which is then moved on to the tour's player; `more`
// changes the player further. Empty when done, else what failed.
std::string MakeTourPlayer(const std::filesystem::path& data, const std::function<void(Brivo::UserData&)>& more = {});

}  // namespace brivo_test

#pragma once
// The one player's stored save in a data folder's database, read and written back as a newer save
// of the same player, for tests that start the game with a player further on than a first start.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Brivo {
class UserData;
}

namespace brivo_test {

struct StoredSave {
    std::int32_t timestamp = 0;
    std::vector<std::uint8_t> blob;
};

std::optional<StoredSave> ReadSave(const std::filesystem::path& database);

// Replaces the stored state, with its hash, as a newer save of the same player would.
bool WriteSave(const std::filesystem::path& database, const std::vector<std::uint8_t>& blob, std::int32_t version);

// Loads the stored save, lets `edit` change the player and stores the result; empty when stored,
// else what failed, naming the database.
std::string EditSave(const std::filesystem::path& database, const std::function<void(Brivo::UserData&)>& edit);

}  // namespace brivo_test

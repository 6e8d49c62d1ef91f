#pragma once
// The game's slot store; it adds nothing to the framework's.
#include "playerdata/data/UserDataBase.h"

namespace Brivo {

class UserData : public Varnel::UserDataHandling::UserDataBase {
public:
    std::shared_ptr<Varnel::Database::UpdateSaveData> SaveToDatabase(std::int32_t version, std::int32_t timestamp,
                                                                     std::optional<std::vector<std::uint8_t>> blob,
                                                                     bool executeAsync) override {
        return UserDataBase::SaveToDatabase(version, timestamp, std::move(blob), executeAsync);
    }
};

}  // namespace Brivo

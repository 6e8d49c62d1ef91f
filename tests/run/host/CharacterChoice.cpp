// Linked only into brivo_test_host: once start-up has reached the menu, with
// BRIVO_TEST_CHOOSE_CHARACTER=<character>:<accessory> (numbers) the player's choice is made the way
// the menu makes it (unlock, select, equip), and every run of the host prints the selected
// character and what it wears, so a test can compare two starts. The shipping binary has neither.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/enums/EnumNames.h"
#include "app/loading/LoadingBase.h"
#include "app/resources/ResLoad.h"
#include "engine/loop/Loop.h"
#include "playerdata/tables/AccessoriesAsset.h"
#include "playerdata/data/DataHandler.h"

namespace {

void Choose(Brivo::DataHandler& data, const std::string& choice) {
    using Brivo::Enums::Character;
    const std::size_t colon = choice.find(':');
    const auto character = static_cast<Character>(std::atoi(choice.substr(0, colon).c_str()));
    const auto accessory = static_cast<Brivo::AccessoryType>(colon == std::string::npos ? 0 : std::atoi(choice.c_str() + colon + 1));
    const Brivo::ResLoad* registry = Brivo::ResLoad::instance.Get();
    const std::int32_t price = registry && registry->accessoriesAsset ? registry->accessoriesAsset->GetAccessoryUnlockPrice(accessory) : 0;
    // The player earned the price in a run and the character from the meta game.
    data.userData->modifyInt(Varnel::UserDataHandling::IntValues::Coins, price);
    if (registry && registry->characterInfoAsset)
        data.UnlockCharacter(static_cast<std::int32_t>(registry->characterInfoAsset->GetCharacterInfo(character).characterID));
    const bool bought = accessory == Brivo::AccessoryType::None || data.TryUnlockAccessory(accessory);
    data.SelectedCharacter(character);
    const bool equipped = data.TrySetCharacterEquippedAccessory(character, accessory);
    std::printf("test host: chose %s: %s\n", choice.c_str(), bought && equipped ? "ok" : "refused");
}

const bool kInstalled = [] {
    const char* choice = std::getenv("BRIVO_TEST_CHOOSE_CHARACTER");
    const std::string chosen = choice ? choice : "";
    static bool done = false;
    engine::Loop::AddPhaseHandler(engine::FramePhase::EndOfFrame, [chosen] {
        Brivo::DataHandler* data = Brivo::DataHandler::instance.Get();
        if (done || Varnel::LoadingBase::DoneFrame() == 0 || !data || !data->userData) return;
        done = true;
        std::printf("test host: selected character %s wears %s\n", Brivo::Enums::ToString(data->SelectedCharacter()).c_str(),
                    Brivo::Enums::ToString(data->GetCharactersEquippedAccessory(data->SelectedCharacter())).c_str());
        if (!chosen.empty()) Choose(*data, chosen);
    });
    return true;
}();

}  // namespace

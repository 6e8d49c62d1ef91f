/*
 * Creates the user data record, brings older saves up step by step, and refreshes what depends on
 * time: the daily counters, the mission energy and the free shop item. The methods share the one
 * record made by CreateUserData, which must exist before they run. Energy isn't counted by a
 * running clock: Mission_Timer holds a start time, and CheckMissionTimer turns the time since then
 * into points when called. Code elsewhere reaches the record through the static instance.
 */
#include "playerdata/data/DataHandler.h"

#include <algorithm>

#include "core/config/FeatureOnOffAssetBase.h"
#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandlerLookups.h"
#include "playerdata/host/PlayerDataHost.h"
#include "playerdata/settings/SettingsBase.h"

namespace Brivo {

using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;
using Varnel::UserDataHandling::LongValues;

engine::Ref<DataHandler> DataHandler::instance;

void DataHandler::Awake() {
    DataHandlerBase::Awake();
    if (instance) Varnel::Log::WriteError("multiple instances of DataHandler");
    // Set even after the error, so the latest handler to wake is the one in use.
    instance = this;
}

std::shared_ptr<Varnel::UserDataHandling::UserDataBase> DataHandler::CreateUserData() {
    // The handler keeps the derived type and returns the same object as its base, so both work on
    // one record.
    userData = std::make_shared<UserData>();
    return userData;
}

void DataHandler::UpdateUserDataToVersion1() {
    DataHandlerBase::UpdateUserDataToVersion1();
    userData->setIntFlag(IntValueFlag::Site_MiniTown_Unlocked, true);
    userData->setInt(IntValues::Mission_Energy, tuning.MissionEnergyStartValue);
}

// Applies the step for one version; a number without a case changes nothing. currentVersion
// decides whether old values must be wiped as well.
void DataHandler::UpdateUserDataToVersion(std::int32_t currentVersion, std::int32_t version) {
    UserData& data = *userData;
    auto step5 = [&](std::int32_t from) {
        // From version 0 there is nothing old to clear, so only the wheel and hero counts below
        // are set.
        if (from > 0) {
            // Slots are given by raw number here, so renumbering the enums would change what gets
            // cleared.
            ResetIntValues(16, 117, 0);
            data.setInt(IntValues::Mission_Energy, 5);
            ResetIntValues(120, 123, 0);
            data.setInt(IntValues::CurrentCharacter, 1);
            ResetIntValues(131, 217, 0);
            ResetIntValues(228, 233, 0);
            ResetIntFlag(20, 24, false);
            ResetIntFlag(31, 64, false);
            ResetIntFlag(100, 103, false);
            ResetIntFlag(140, 142, false);
            data.setLong(LongValues::Mission_Timer, 0);
        }
        data.setInt(IntValues::WheelOfFortune_Spins_Left, DataHandlerLookups::Tuning().WheelOfFortune.freeSpinsAmount);
        data.setInt(IntValues::WheelOfFortune_Spin_Count, 0);
        data.setInt(IntValues::SuperHero_Count, 0);
    };
    switch (version) {
        case 1: UpdateUserDataToVersion1(); break;
        case 2: data.setInt(IntValues::InstallDate, Varnel::Tools::getSecondsSinceEpoch()); break;
        case 4:
            // Character 1 wears no accessory. Without the character records (a start-up before the
            // assets) a fresh save already holds None there.
            if (Varnel::PlayerDataHost::Get().Characters())
                TrySetCharacterEquippedAccessory(Enums::Character::Yolvar, AccessoryType::None);
            break;
        case 5: step5(currentVersion); break;
        case 7:
            if (currentVersion == 6) {
                // A save at version 6 is rebuilt: the wipe comes first, so that it can't erase the
                // start values, install date and version 5 values written after it.
                ResetIntValues(2, 385, 0);
                data.setLong(LongValues::Mission_Timer, 0);
                UpdateUserDataToVersion1();
                data.setInt(IntValues::InstallDate, Varnel::Tools::getSecondsSinceEpoch());
                step5(6);
            }
            UnlockAllFreeStunts();
            break;
        case 8:
            if (currentVersion == 7 && data.getInt(IntValues::Shop_OffersMissedOrBought) > 0) {
                for (IntValueFlag flag : tuning.specialOfferFlags) {
                    // The flag is set only if tuning lists it among the special offers.
                    if (flag == IntValueFlag::Offer_VivuRuzBundle_Bought) {
                        data.setIntFlag(flag, true);
                        break;
                    }
                }
            }
            break;
        default: break;
    }
}

void DataHandler::OpenSessionImpl(Varnel::LocalDateTime userDateTime, Varnel::LocalDateTime previousLogin) {
    UserData& data = *userData;
    // The run total as the session opens, kept as a base for later comparison.
    runCountSessionStart = static_cast<std::int32_t>(data.getStat(Enums::RUNTIMESTAT::CountRuns));
    const Varnel::PlayerDataHost& host = Varnel::PlayerDataHost::Get();
    host.SessionOpening();
    // Compares calendar days, not elapsed hours: 23:50 to 00:10 is a new day. A later year counts
    // whatever the day number, as from day 365 to day 1, and a clock set back counts as no new
    // day.
    const bool newDay = previousLogin.Year() < userDateTime.Year() ||
                        (previousLogin.Year() == userDateTime.Year() && previousLogin.DayOfYear() < userDateTime.DayOfYear());
    if (newDay) {
        // Goes up by one per new-day opening, however many days were missed.
        data.modifyInt(IntValues::DaysAfterInstall, 1);
        data.setInt(IntValues::CurrentFreeRunCheckpointsReached, 0);
        data.setIntFlag(IntValueFlag::LoginRewardCollected, false);
        data.setInt(IntValues::DailyFailCount, 0);
        data.setInt(IntValues::DailyHomeOpenedCount, 0);
        data.setInt(IntValues::DailyLaunchCount, 0);
        data.setIntFlag(IntValueFlag::ContinueWithAdOfferShowed, false);
        data.setIntFlag(IntValueFlag::MenuBackgroundCharacterOfferShowed, false);
        data.setIntFlag(IntValueFlag::DailyFirstBootDone, false);
        if (tuning.offersForcedDaysSaveValue != IntValues::None) data.modifyInt(tuning.offersForcedDaysSaveValue, 1);
    }
    // Comes after the daily resets, so the host finds the new day's values, while SessionOpening
    // above still sees the old ones.
    host.SessionOpened();
}

UserData* DataHandler::UserDataInstance() {
    DataHandler* handler = instance.Get();
    // Null as long as no handler is set, so callers must check.
    return handler ? handler->getUserData() : nullptr;
}

void DataHandler::checkUserData() {
    Varnel::SettingsBase* settings = Varnel::SettingsBase::_instance.Get();
    // Missing settings or features count as no tutorial, and the tutorial is then marked as done.
    const bool showTutorial = settings && settings->featuresAssetBase && settings->featuresAssetBase->showTutorial;
    if (showTutorial)
        CheckTutorial();
    else
        userData->setIntFlag(IntValueFlag::TutorialDone, true);
    CheckMissionTimer();
    if (userData->getInt(IntValues::Shop_FreeItemTimer) == 0) checkFreeItemAvailability();
}

bool DataHandler::HasNoAds() const {
    return userData->getIntFlag(IntValueFlag::No_Ads_Bought) || userData->getIntFlag(IntValueFlag::SubEnabled_NoAds);
}

std::int32_t DataHandler::MaxEnergy() const {
    // The saved maximum can only raise the tuned one, never lower it.
    return std::max(tuning.MissionEnergyMax, userData->getInt(IntValues::MissionMaxEnergy));
}

void DataHandler::EnergyGiven(std::int32_t amount, bool updateUI) {
    if (amount <= 0) return;
    const std::int32_t energy = userData->getInt(IntValues::Mission_Energy);
    // Caps the gain without taking away energy already above the maximum: with a maximum of 5, 4 +
    // 3 gives 5, while 7 + 2 stays 7.
    userData->setInt(IntValues::Mission_Energy, std::min(energy + amount, std::max(MaxEnergy(), energy)));
    if (updateUI) Varnel::PlayerDataHost::Get().UpdateEnergyText();
}

double DataHandler::CheckMissionTimer() {
    UserData& data = *userData;
    const std::int32_t max = MaxEnergy();
    const std::int32_t interval = tuning.MissionEnergyRecoveryInterval;
    const std::int64_t start = data.getLong(LongValues::Mission_Timer);
    const std::int64_t now = Varnel::Tools::getTicks();
    // Ticks are 100 ns long, so 1e7 of them make a second.
    const double elapsed = static_cast<double>(now - start) / 1e7;
    if (start == 0) {
        data.setLong(LongValues::Mission_Timer, now);
    } else {
        // Whole intervals only: 1500 s at an interval of 600 give 2 points. An interval of 0 gives
        // none and avoids the division.
        std::int64_t gained = interval > 0 ? static_cast<std::int64_t>(elapsed) / interval : 0;
        const std::int32_t energy = data.getInt(IntValues::Mission_Energy);
        // Turns negative when energy is already above the maximum (5 - 7 = -2), and the test below
        // then skips it.
        if (energy + gained > max) gained = max - energy;
        if (gained > 0) {
            EnergyGiven(static_cast<std::int32_t>(gained), true);
            data.setLong(LongValues::Mission_Timer, now);
        }
    }
    // 0 marks the timer as stopped. At full energy this also undoes a start made just above, so
    // time at the maximum earns nothing later.
    if (data.getInt(IntValues::Mission_Energy) >= max) data.setLong(LongValues::Mission_Timer, 0);
    return elapsed;
}

bool DataHandler::checkFreeItemAvailability() {
    UserData& data = *userData;
    const std::int32_t index = data.getInt(IntValues::Shop_FreeItemIndex);
    const std::int32_t timer = data.getInt(IntValues::Shop_FreeItemTimer);
    const GeneralConfigsAsset* configs = Configs();
    // An item already picked with its timer set is kept; without configs or possible items nothing
    // can be drawn.
    if ((index >= 0 && timer != 0) || !configs || configs->shop.PossibleFreeItems.empty()) return index >= 0;
    const auto& items = configs->shop.PossibleFreeItems;
    // The app's generator, so that a seeded start picks the same item.
    engine::MT19937 fallback;
    engine::MT19937* appRandom = Varnel::PlayerDataHost::Get().AppRandom();
    engine::MT19937& random = appRandom ? *appRandom : fallback;
    const std::int32_t next = random.RandomInt(0, static_cast<std::int32_t>(items.size()) - 1);
    data.setInt(IntValues::Shop_FreeItemIndex, next);
    // Stored as the moment it ends, in seconds: 24 hours is now + 86400.
    data.setInt(IntValues::Shop_FreeItemTimer, Varnel::Tools::getSecondsSinceEpochNow() +
                                                   items[static_cast<std::size_t>(next)].availabilityInHours * 3600);
    // index was read before the draw, so the answer tells whether an item was there before this
    // call.
    return index >= 0;
}

}  // namespace Brivo

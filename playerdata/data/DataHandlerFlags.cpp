/*
 * Reads and writes the player's yes/no flags in the save. The tutorial checks ask the host to
 * start a tutorial while its flag is unset. The sound, music and notification flags are stored
 * inverted, so an unset flag means the feature is on.
 */
#include "playerdata/data/DataHandler.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Brivo {

using Varnel::UserDataHandling::IntValueFlag;

// The flag is only read here: until it is set, every call asks the host to add the tutorial again
// and returns false.
bool DataHandler::CheckTutorial() {
    if (userData->getIntFlag(IntValueFlag::TutorialDone)) return true;
    Varnel::PlayerDataHost::Get().AddTutorial();
    return false;
}

void DataHandler::CheckGlideTutorial() {
    if (userData->getIntFlag(IntValueFlag::GlideTutorialDone)) return;
    Varnel::PlayerDataHost::Get().StartGlideTutorial();
}

void DataHandler::GlideTutorialDone(bool done) { userData->setIntFlag(IntValueFlag::GlideTutorialDone, done); }

bool DataHandler::IsStuntTutorialDone() const { return userData->getIntFlag(IntValueFlag::StuntTutorialDone); }

void DataHandler::SetStuntTutorialDone(bool done) { userData->setIntFlag(IntValueFlag::StuntTutorialDone, done); }

// Reports true once and sets the flag in the same call, so asking uses up the answer.
bool DataHandler::CheckIfFirstCollision() {
    if (userData->getIntFlag(IntValueFlag::FirstCollisionDone)) return false;
    userData->setIntFlag(IntValueFlag::FirstCollisionDone, true);
    return true;
}

bool DataHandler::isMusicEnabled() const { return !userData->getIntFlag(IntValueFlag::MusicMuted); }

// The negation must match the one in the getter: enabling music clears MusicMuted.
void DataHandler::isMusicEnabled(bool enabled) { userData->setIntFlag(IntValueFlag::MusicMuted, !enabled); }

bool DataHandler::isEffectSoundsEnabled() const { return !userData->getIntFlag(IntValueFlag::SoundsMuted); }

void DataHandler::isEffectSoundsEnabled(bool enabled) { userData->setIntFlag(IntValueFlag::SoundsMuted, !enabled); }

bool DataHandler::IsNotificationsEnabled() const { return !userData->getIntFlag(IntValueFlag::NotificationsDisabled); }

void DataHandler::IsNotificationsEnabled(bool enabled) {
    userData->setIntFlag(IntValueFlag::NotificationsDisabled, !enabled);
}

}  // namespace Brivo

/*
 * Turns a source of remaining seconds into label text at a fixed interval. Update gathers frame
 * time and calls UpdateText when the interval is full. UpdateText takes the seconds from the
 * external source if one was set, otherwise from a saved target minus the clock, then formats them
 * and writes the label. SetExternalTimerPasser changes the source and refreshes the text without
 * waiting for the interval.
 */
#include "scenes/legacyui/TimerUpdater.h"

#include <algorithm>
#include <limits>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "playerdata/data/DataHandler.h"

namespace Brivo {

// The timer restarts from 0 and drops the excess: with an interval of 1 and frames of 0.4 s it
// fires at 1.2 s. The countdown does not drift from this, since the seconds are read anew each
// time.
void TimerUpdater::Update() {
    intervalTimer += engine::Time::deltaTime();
    if (intervalTimer < updateInterval) return;
    UpdateText();
    intervalTimer = 0;
}

void TimerUpdater::SetExternalTimerPasser(ExternalTimerPasser passer) {
    // Calling an empty std::function throws, so an empty source never replaces the current one.
    if (!passer) return;
    externalTimerPasser = std::move(passer);
    useExternalTimerPasser = true;
    UpdateText();
}

std::string TimerUpdater::FormatSecondsLeft(std::int32_t seconds, TimeDisplayFormat format) {
    if (seconds < 0) seconds = 0;
    switch (format) {
        case TimeDisplayFormat::MinutesSecondsFormat: return Varnel::Tools::returnTimeInMinutesSecondsFormat(seconds);
        case TimeDisplayFormat::HoursMinutesSecondsFormat:
            return Varnel::Tools::returnTimeInHoursMinutesSecondsFormat(seconds);
        case TimeDisplayFormat::DaysHoursMinutesFormat:
            return Varnel::Tools::returnTimeInDaysHoursMinutesSecondsFormat(seconds);
    }
    // Reached by a value outside the enum. The empty text makes UpdateText log and leave the label
    // as it was.
    return {};
}

void TimerUpdater::UpdateText() {
    if (useExternalTimerPasser) {
        if (externalTimerPasser) secondsLeft = externalTimerPasser();
    } else {
        switch (dateTimeType) {
            case DateTime_Type::DateTime_UtcNow: timeSinceEpoch = Varnel::Tools::getSecondsSinceEpoch(); break;
            case DateTime_Type::DateTime_Now: timeSinceEpoch = Varnel::Tools::getSecondsSinceEpochNow(); break;
            default: Varnel::Log::WriteError(this, "DateTimeType not implemented"); break;
        }
        const DataHandler* data = DataHandler::instance.Get();
        const UserData* userData = data ? data->getUserData() : nullptr;
        const std::int32_t target = userData ? userData->getInt(timerSaveValue) : 0;
        // In 64 bits: a target far before the clock must not wrap into a long countdown.
        const std::int64_t left = static_cast<std::int64_t>(target) - timeSinceEpoch;
        // With a target of 1000, a clock at 940 gives 60 and a clock at 1060 gives 0.
        secondsLeft = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
    }
    // Needed for the external source, whose answer may be negative; the clock branch is already
    // clamped.
    if (secondsLeft < 0) secondsLeft = 0;
    const std::string text = FormatSecondsLeft(secondsLeft, timeDisplayFormat);
    if (text.empty()) {
        Varnel::Log::WriteError(this, "TimeDisplayFormat not implemented");
        return;
    }
    if (engine::Text* label = textToUpdate.Get()) label->setText(text);
}

void TimerUpdater::Register() {
    engine::RegisterComponent<TimerUpdater>("TimerUpdater")
        .Field("textToUpdate", &TimerUpdater::textToUpdate)
        .Field("timerSaveValue", &TimerUpdater::timerSaveValue)
        .Field("updateInterval", &TimerUpdater::updateInterval)
        .Field("dateTimeType", &TimerUpdater::dateTimeType)
        .Field("timeDisplayFormat", &TimerUpdater::timeDisplayFormat);
}

}  // namespace Brivo

#pragma once
// A text that counts down to a moment: the target stored in an int save slot (seconds since
// 1970-01-01 on the chosen clock) or, once a caller passes one, the seconds an external source
// answers. The text is written every `updateInterval` seconds and never shows a negative time.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "playerdata/data/IntValues.h"

namespace engine {
class Text;
}  // namespace engine

namespace Brivo {

enum class DateTime_Type : std::int32_t { DateTime_UtcNow = 0, DateTime_Now = 1 };
enum class TimeDisplayFormat : std::int32_t {
    MinutesSecondsFormat = 0,
    HoursMinutesSecondsFormat = 1,
    DaysHoursMinutesFormat = 2,
};

class TimerUpdater : public engine::Component {
public:
    // Answers the seconds left.
    using ExternalTimerPasser = std::function<std::int32_t()>;

    engine::Ref<engine::Text> textToUpdate;
    Varnel::UserDataHandling::IntValues timerSaveValue = Varnel::UserDataHandling::IntValues::None;
    float updateInterval = 1.0f;
    DateTime_Type dateTimeType = DateTime_Type::DateTime_UtcNow;
    TimeDisplayFormat timeDisplayFormat = TimeDisplayFormat::MinutesSecondsFormat;

    ExternalTimerPasser externalTimerPasser;
    bool useExternalTimerPasser = false;
    float intervalTimer = 0;
    std::int32_t timeSinceEpoch = 0;
    std::int32_t secondsLeft = 0;

    void Update() override;

    // Switches to the external source for good and writes the text at once; an empty one is ignored.
    void SetExternalTimerPasser(ExternalTimerPasser passer);
    void UpdateText();

    // The countdown text of `seconds` (negative counts as 0) in `format`; empty for an unknown format.
    static std::string FormatSecondsLeft(std::int32_t seconds, TimeDisplayFormat format);

    static void Register();
};

}  // namespace Brivo

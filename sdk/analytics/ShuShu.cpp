/*
 * Passes each event straight to the plugged-in caller; while caller_ is null events are dropped,
 * not kept for later.
 */
#include "sdk/analytics/ShuShu.h"

namespace Harlo {

void ShuShu::DotEvent(const std::string& eventName, const std::string& fieldName, const std::string& value,
                      Pellon::EventLevel level) {
    if (!caller_) return;
    // The literal 1 selects the int overload, and the caller's level is replaced by Level_0. A
    // text of one space is not empty and goes out unchanged with its own level.
    if (value.empty())
        caller_->ShuShuDotEvent(eventName, fieldName, 1, Pellon::EventLevel::Level_0);
    else
        caller_->ShuShuDotEvent(eventName, fieldName, value, level);
}

void ShuShu::DotEvent(const std::string& eventName, const std::string& fieldName, int value,
                      Pellon::EventLevel level) {
    if (caller_) caller_->ShuShuDotEvent(eventName, fieldName, value, level);
}

void ShuShu::DotEvent(const std::string& eventName, const std::string& fieldName, float value,
                      Pellon::EventLevel level) {
    if (caller_) caller_->ShuShuDotEvent(eventName, fieldName, value, level);
}

void ShuShu::DotEvent(const std::string& eventName, const std::vector<Pellon::PelValue>& values,
                      Pellon::EventLevel level) {
    if (caller_) caller_->ShuShuDotEvent(eventName, values, level);
}

}  // namespace Harlo

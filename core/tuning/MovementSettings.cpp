#include "core/tuning/MovementSettings.h"

#include <cmath>

namespace Brivo {

void BaseMovementSettings::OverrideMovementSpeed(float mult) {
    if (std::isnan(OrigMovementSpeed)) OrigMovementSpeed = MovementSpeed;
    MovementSpeed = OrigMovementSpeed * mult;
}

void BaseMovementSettings::OverrideMaxMovementSpeed(float mult) {
    if (std::isnan(OrigMaxMovementSpeed)) OrigMaxMovementSpeed = MaxMovementSpeed;
    MaxMovementSpeed = OrigMaxMovementSpeed * mult;
}

void BaseMovementSettings::OverrideMovementSpeedAbs(float value) {
    if (std::isnan(OrigMovementSpeed)) OrigMovementSpeed = MovementSpeed;
    MovementSpeed = value;
}

void BaseMovementSettings::OverrideMaxMovementSpeedAbs(float value) {
    if (std::isnan(OrigMaxMovementSpeed)) OrigMaxMovementSpeed = MaxMovementSpeed;
    MaxMovementSpeed = value;
}

float BaseMovementSettings::MovementSpeedMult() const {
    return std::isnan(OrigMovementSpeed) ? 1.0f : MovementSpeed / OrigMovementSpeed;
}

}  // namespace Brivo

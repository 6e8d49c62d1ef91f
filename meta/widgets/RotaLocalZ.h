#pragma once
// The spinner: turns its object about its own z axis by RotaSpeed degrees per second of scaled time
// while on (the play button's rings, the shop's price indicator).
#include "engine/scene/Component.h"

namespace Brivo {

class RotaLocalZ : public engine::Component {
public:
    float RotaSpeed = -180.0f;
    bool IsOn = false;

    void Open() { IsOn = true; }
    void Close() { IsOn = false; }
    void SetIsOn(bool isOn) { IsOn = isOn; }
    void CloseWithResetZero();

    void Update() override;

    static void Register();
};

}  // namespace Brivo

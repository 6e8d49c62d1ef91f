#pragma once
// The default three-lane mode, as far as the level reads its tuning record.
namespace Brivo {

class GeneralRunner {
public:
    struct BasicRunnerSettings {
        // Forward speed at the first and at the last speed step, metres per second.
        float MovementSpeed = 20;
        float MaxMovementSpeed = 40;
        // Metres.
        float JumpHeight = 1.5f;
    };

    // The live record; it stays at these defaults until the global tuning carries its own.
    static BasicRunnerSettings& TuningSettings();
};

}  // namespace Brivo

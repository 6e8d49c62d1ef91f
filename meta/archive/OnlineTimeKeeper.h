#pragma once
// Keeps today's online time across quits: the seconds of this process not yet added to the
// archive are added when the app quits and when it goes to the background (a phone may kill it
// there without another frame), and stored at once. Each second is added once: the keeper
// remembers up to which moment of this process it has counted, so a pause followed by a quit, or
// a second archive opened in the same process, adds nothing twice. A start-up that stopped adds
// nothing. It sits on the archive service's object and lives as long as that.
#include "engine/scene/Component.h"

namespace Brivo {

class OnlineTimeKeeper : public engine::Component {
public:
    // Puts a keeper on the archive service's object unless one is there; call after the archive
    // has been opened.
    static void Attach();

    // Seconds of this process not yet added to the stored online time.
    static double UncountedSeconds();
    // Marks the uncounted seconds as added and returns them.
    static double TakeUncountedSeconds();
    static void ResetForTests() { countedUpTo_ = 0.0; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Adds the uncounted seconds to the archive and stores it now.
    static void Keep();

    // Real time since start-up up to which the archive holds this process's seconds.
    static inline double countedUpTo_ = 0.0;
};

}  // namespace Brivo

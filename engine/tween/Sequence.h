#pragma once
// A timeline of tweens, pauses and callbacks played as one tween. Entries run by their start time
// (added order for equal times); a tween handed to a sequence is driven by it alone, must not have
// moved yet and keeps its own delay as part of its span. Killing the sequence kills its entries.
// A long step (a slow frame, Complete) passes every entry start and end on the way in time order,
// so callbacks fire in the order they would have frame by frame. Entries go in before it moves.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end of the sequence.
    Sequence& Append(Tween tween);
    // At the start time of the entry added last.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // Length without the sequence's own delay.
    float length() const;

private:
    friend struct TweenAccess;
    using Tween::Tween;
};

}  // namespace engine

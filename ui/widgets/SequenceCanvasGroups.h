#pragma once
// Shows the first n of a list of canvas groups and hides the rest (stars, pips, steps).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace MorvaneUI {

class SequenceCanvasGroups : public engine::Component {
public:
    std::vector<engine::Ref<engine::CanvasGroup>> Groups;

    void SetEnable(int number);

    static void Register();
};

}  // namespace MorvaneUI

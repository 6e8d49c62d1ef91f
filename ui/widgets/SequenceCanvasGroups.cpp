/*
 * Switches alpha and raycast blocking together, so a hidden group stops catching pointer input
 * too.
 */
#include "ui/widgets/SequenceCanvasGroups.h"

#include "engine/scene/ComponentRegistry.h"

namespace MorvaneUI {

void SequenceCanvasGroups::SetEnable(int number) {
    for (std::size_t i = 0; i < Groups.size(); ++i) {
        engine::CanvasGroup* group = Groups[i].Get();
        // An empty slot still uses up its index.
        if (!group) continue;
        // Compared as signed, so a negative number hides every group; 2 shows indexes 0 and 1.
        const bool shown = static_cast<long long>(i) < number;
        group->setAlpha(shown ? 1.0f : 0.0f);
        group->setBlocksRaycasts(shown);
    }
}

void SequenceCanvasGroups::Register() {
    engine::RegisterComponent<SequenceCanvasGroups>("SequenceCanvasGroups").Field("Groups", &SequenceCanvasGroups::Groups);
}

}  // namespace MorvaneUI

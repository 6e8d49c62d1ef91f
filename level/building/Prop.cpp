/*
 * Registers the prop component for templates and applies what differs per placed prop: the shadow
 * is hidden if the block's record asks for it, then the optional renderer gets a random palette
 * colour.
 */
#include "level/building/Prop.h"

#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"

namespace Brivo {

void Prop::RegisterComponentType() {
    if (engine::ComponentRegistry::Find("Prop")) return;
    engine::RegisterComponent<Prop>("Prop")
        .Field("Shadow", &Prop::Shadow)
        .Field("RandomizeColorRenderer", &Prop::RandomizeColorRenderer)
        .Field("CannotOptimizeInstantiate", &Prop::CannotOptimizeInstantiate);
}

// The shadow step comes before the early return, so a prop without a colour renderer or without a
// palette still has its shadow hidden.
void Prop::Init(const BlockGroupSO::Prop& propData) {
    if (propData.DisableShadow)
        if (engine::Transform* shadow = Shadow.Get(); shadow && shadow->gameObject()) shadow->gameObject()->SetActive(false);
    engine::Renderer* renderer = RandomizeColorRenderer.Get();
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    if (!renderer || !configs || configs->ObjectRandomizeColorPalette.empty()) return;
    // Cosmetic: the engine's unseeded source, not a level stream, as for lane objects.
    const int i = engine::Random::Range(0, static_cast<int>(configs->ObjectRandomizeColorPalette.size()));
    // The index runs from 0 to size - 1, so the empty-palette test above is what makes this lookup
    // valid.
    if (auto m = renderer->material()) m->SetColor("_Color", configs->ObjectRandomizeColorPalette[static_cast<std::size_t>(i)]);
}

}  // namespace Brivo

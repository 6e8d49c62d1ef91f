#include "core/utils/RegisterRunnerFrameworkComponents.h"

#include "core/utils/IronSourceEventListenerBase.h"
#include "core/utils/LaneAsset.h"
#include "core/utils/ShaderValuesSetter.h"
#include "engine/scene/ComponentRegistry.h"

namespace Varnel {

void RegisterRunnerFrameworkComponents() {
    if (engine::ComponentRegistry::Find("LaneAsset")) return;
    engine::RegisterComponent<LaneAsset>("LaneAsset")
        .Field("LaneType", &LaneAsset::LaneType)
        .Field("LaneDependent", &LaneAsset::LaneDependent)
        .Field("Lane", &LaneAsset::Lane)
        .Field("used", &LaneAsset::used)
        .Field("VisibilityBlocker", &LaneAsset::VisibilityBlocker)
        .Field("Shadow", &LaneAsset::Shadow)
        .Field("CannotOptimizeInstantiate", &LaneAsset::CannotOptimizeInstantiate)
        .Field("Renderers", &LaneAsset::Renderers)
        .Field("FetchRenderers", &LaneAsset::FetchRenderers);
    engine::RegisterComponent<ShaderValuesSetter>("ShaderValuesSetter")
        .Field("ShakeStrength", &ShaderValuesSetter::ShakeStrength)
        .Field("ShakeFrequency", &ShaderValuesSetter::ShakeFrequency)
        .Field("AnimatedLights", &ShaderValuesSetter::AnimatedLights);
    engine::RegisterComponent<Base::IronSourceEventListenerBase>("IronSourceEventListenerBase");
}

}  // namespace Varnel

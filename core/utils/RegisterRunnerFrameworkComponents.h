#pragma once
// Registers the runner framework's authored components (LaneAsset, ShaderValuesSetter and the
// bases the scenes reference), so templates and scenes can carry them. Call once at start-up.
namespace Varnel {

void RegisterRunnerFrameworkComponents();

}  // namespace Varnel

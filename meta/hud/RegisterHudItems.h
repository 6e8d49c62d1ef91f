#pragma once
// Registers the HUD's item components by name, so item templates can carry them.
namespace Brivo {

void RegisterHudItems();

}  // namespace Brivo

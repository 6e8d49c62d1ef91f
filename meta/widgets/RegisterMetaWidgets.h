#pragma once
// Registers the meta game's own UI components (the spinner, the frame animation) for content.
namespace Brivo {

void RegisterMetaWidgets();

}  // namespace Brivo

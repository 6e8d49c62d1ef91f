#pragma once
// Registers the canvas UI's component types under their names, with their serialised fields, so that
// content can author them and AddComponent(name) and copies of object trees know them. Call it once at
// start-up, before content is loaded; calling it again does no harm.
namespace engine {

void RegisterUIComponents();

}  // namespace engine

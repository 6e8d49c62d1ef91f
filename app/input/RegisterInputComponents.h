#pragma once

namespace Varnel::Input {

// Registers the input handler, the gesture layer, the UI event table base, the listener, the
// invisible ray target and the placeholder event system and module for content, once.
void RegisterInputComponents();

}  // namespace Varnel::Input

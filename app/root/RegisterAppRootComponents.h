#pragma once

namespace Brivo {

// Registers the application root, the small component bases, the audio system, the listener object
// and translated labels for content, once.
void RegisterAppRootComponents();

}  // namespace Brivo

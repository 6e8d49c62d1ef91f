#pragma once

namespace Brivo {

// Registers the application root and the small component bases for content, once.
void RegisterAppRootComponents();

}  // namespace Brivo

#pragma once

namespace Brivo {

// The legacy UI's badge registry and listeners, countdown texts, billboards and the town repair, by
// the names content uses, with the badge template's built-in name.
void RegisterLegacyUIComponents();

}  // namespace Brivo

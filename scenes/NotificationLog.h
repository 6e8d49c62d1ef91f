#pragma once
// The in-memory notification list the application root creates; its entries come with the legacy UI.

namespace Brivo {

class NotificationLog {};

}  // namespace Brivo

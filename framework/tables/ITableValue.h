#pragma once
// Marks the row types of the configuration tables.

namespace Morvane::Excel2Json::Export {

class ITableValue {
public:
    virtual ~ITableValue() = default;
};

}  // namespace Morvane::Excel2Json::Export

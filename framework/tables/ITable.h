#pragma once
// A configuration table seen without its row type (ITable) and with it (ITableOf<T>). Look-ups
// by a column and key that the table's key index lacks raise MorvaneUtils::KeyNotFoundError;
// Has never raises.
#include <string_view>

#include "framework/tables/ITableValue.h"

namespace Morvane::Excel2Json::Export {

class ITable {
public:
    virtual ~ITable() = default;
    virtual bool Has(std::string_view column, std::string_view key) const = 0;
    virtual const ITableValue& Get(std::string_view column, std::string_view key) const = 0;
    virtual const ITableValue& Get(std::string_view column, int key) const = 0;
};

template <class T>
class ITableOf : public ITable {
public:
    virtual const T& GetValue(std::string_view column, std::string_view key) const = 0;
    virtual const T& GetValue(std::string_view column, int key) const = 0;
};

}  // namespace Morvane::Excel2Json::Export

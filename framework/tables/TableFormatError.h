#pragma once
// The table document is not well-formed JSON, or a table, row or column is not of the shape the
// row types expect. The message names the table, the row and the column.
#include <stdexcept>

namespace Morvane::Excel2Json::Export {

class TableFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Morvane::Excel2Json::Export

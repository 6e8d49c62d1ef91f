/*
 * Answers look-ups by column name and key with a reference to a row, or with an error that names
 * the table. The type of the key picks the map: int keys go to IntKeys, text keys to StringKeys. A
 * call through ITable reaches GetValue by way of Get, and GetValue ends in RowAt, which checks the
 * position the index gave. Rows and indexes are separate public members that have to agree with
 * each other.
 */
#pragma once
// One configuration table: its rows in document order and the key indexes the exporter wrote
// (column -> key -> row position). The loader builds no index, so a keyed look-up is two map
// look-ups and one array access. A row position outside the rows raises std::out_of_range at
// the look-up that meets it.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/common/Errors.h"
#include "framework/tables/ITable.h"

namespace Morvane::Excel2Json::Export {

// Hashes a std::string and a std::string_view of the same text alike. Together with
// std::equal_to<> it lets the maps be searched by string_view without building a std::string;
// without is_transparent the find(column) calls below would not compile.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class K>
using ColumnIndex = std::unordered_map<K, int, std::conditional_t<std::is_same_v<K, std::string>, TextHash, std::hash<K>>,
                                       std::conditional_t<std::is_same_v<K, std::string>, std::equal_to<>, std::equal_to<K>>>;

template <class T>
class Table : public ITableOf<T> {
public:
    using Row = T;

    // The indexes hold positions in this vector, so sorting, inserting or erasing rows without
    // rewriting them makes keys lead to other rows. Look-ups return references into it, which a
    // reallocation would leave dangling.
    std::vector<T> Data;
    // Column names match exactly, case included: an index written as "id" is not found under the
    // field name "Id".
    std::unordered_map<std::string, ColumnIndex<int>, TextHash, std::equal_to<>> IntKeys;
    std::unordered_map<std::string, ColumnIndex<std::string>, TextHash, std::equal_to<>> StringKeys;

    // Answers from the index alone. The stored position is not checked, so true does not rule out
    // std::out_of_range from GetValue.
    bool Has(std::string_view column, std::string_view key) const override {
        auto index = StringKeys.find(column);
        return index != StringKeys.end() && index->second.find(key) != index->second.end();
    }
    // Not part of ITable, so int keys can be tested only through the concrete table type.
    bool Has(std::string_view column, int key) const {
        auto index = IntKeys.find(column);
        return index != IntKeys.end() && index->second.find(key) != index->second.end();
    }
    const ITableValue& Get(std::string_view column, std::string_view key) const override { return GetValue(column, key); }
    const ITableValue& Get(std::string_view column, int key) const override { return GetValue(column, key); }

    const T& GetValue(std::string_view column, std::string_view key) const override {
        auto index = StringKeys.find(column);
        if (index == StringKeys.end()) throw MissingColumn(column);
        auto row = index->second.find(key);
        if (row == index->second.end()) throw MissingKey(column, "\"" + std::string(key) + "\"");
        return RowAt(row->second);
    }
    // With IntKeys {"id": {"7": 2}}, GetValue("id", 7) finds the "id" index, reads position 2 from
    // it and returns Data[2]. Key 8 raises the missing-key error, column "name" the missing-column
    // one.
    const T& GetValue(std::string_view column, int key) const override {
        auto index = IntKeys.find(column);
        if (index == IntKeys.end()) throw MissingColumn(column);
        auto row = index->second.find(key);
        if (row == index->second.end()) throw MissingKey(column, std::to_string(key));
        return RowAt(row->second);
    }

    // The indexers.
    const T& operator()(std::string_view column, std::string_view key) const { return GetValue(column, key); }
    // The key must be a non-null, zero-terminated string, as string_view measures its length.
    const T& operator()(std::string_view column, const char* key) const { return GetValue(column, std::string_view(key)); }
    const T& operator()(std::string_view column, int key) const { return GetValue(column, key); }

    // The table's name in the document, for messages.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    // With 3 rows, positions 0 to 2 pass; 3 raises "key index points at row 3 of 3".
    const T& RowAt(int position) const {
        if (position < 0 || static_cast<std::size_t>(position) >= Data.size())
            throw std::out_of_range("table \"" + name_ + "\": key index points at row " + std::to_string(position) +
                                    " of " + std::to_string(Data.size()));
        return Data[static_cast<std::size_t>(position)];
    }
    MorvaneUtils::KeyNotFoundError MissingColumn(std::string_view column) const {
        return MorvaneUtils::KeyNotFoundError("table \"" + name_ + "\" has no key index \"" + std::string(column) + "\"");
    }
    MorvaneUtils::KeyNotFoundError MissingKey(std::string_view column, const std::string& key) const {
        return MorvaneUtils::KeyNotFoundError("table \"" + name_ + "\": key " + key + " not found in \"" +
                                              std::string(column) + "\"");
    }

    // Used only in messages; look-ups work the same while it is empty.
    std::string name_;
};

}  // namespace Morvane::Excel2Json::Export

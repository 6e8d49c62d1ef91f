/*
 * Turns parsed JSON into typed rows at compile-time-selected types. ReadTable sizes the row list
 * and passes each row to ReadObject, which pairs JSON members with Fields() and calls ReadValue;
 * ReadValue calls ReadObject again for nested structures. Errors start in Fail and gain context as
 * they pass outward, giving for instance: table "role", row 3: column "Id": expected a whole
 * number, found string "x".
 */
#pragma once
// Reads the table document into row types. Row members are matched to fields by name, exactly
// first and then without regard to case; members without a field are ignored, absent ones keep
// the field's default. Numbers must fit their column; text columns take text, numbers (as their
// JSON text) or null (empty). Every failure is a TableFormatError naming table, row and column.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/tables/Table.h"
#include "framework/tables/TableField.h"
#include "framework/tables/TableFormatError.h"

namespace Morvane::Excel2Json::Export::detail {

using Json = nlohmann::json;

bool SameNameIgnoringCase(std::string_view a, std::string_view b);
// The member of `object` named `name`, exactly or else without regard to case; null when absent.
const Json* FindMember(const Json& object, std::string_view name);
[[noreturn]] void Fail(const std::string& what, const Json& found);

// Tells a structured type, which can go through ReadObject, from a plain value.
template <class T>
concept HasFields = requires { T::Fields(); };

// Declared ahead because ReadObject and ReadValue call each other.
template <class T>
void ReadValue(const Json& j, T& out);

template <class Row>
void ReadObject(const Json& j, Row& row) {
    // Null resets the whole object, so values already in row do not survive; an empty object
    // leaves them untouched.
    if (j.is_null()) {
        row = Row();
        return;
    }
    if (!j.is_object()) Fail("an object", j);
    const auto fields = Row::Fields();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& name = it.key();
        bool matched = false;
        auto tryField = [&](auto field, bool exact) {
            // The folds below visit every field and cannot stop early; this flag turns the
            // remaining visits into no-ops, so one JSON member fills at most one field.
            if (matched) return;
            if (exact ? name != field.name : !SameNameIgnoringCase(name, field.name)) return;
            matched = true;
            try {
                ReadValue(it.value(), row.*(field.member));
            } catch (const TableFormatError& e) {
                throw TableFormatError(std::string("column \"") + field.name + "\": " + e.what());
            }
        };
        // The exact pass covers all fields before the loose one starts, so a loose match on an
        // early field cannot take a member that a later field names exactly.
        std::apply([&](auto... field) { (tryField(field, true), ...); }, fields);
        std::apply([&](auto... field) { (tryField(field, false), ...); }, fields);
    }
}

template <class T>
void ReadValue(const Json& j, T& out) {
    // bool has to be tested before the integral branch, since std::is_integral_v<bool> is true and
    // 0 or 1 would otherwise be accepted.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Fail("true or false", j);
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_integer()) {
            // Unsigned values are read as 64-bit unsigned, because a large one would turn negative
            // as std::int64_t. For an int column 3000000000 exceeds 2147483647 and fails.
            if (j.is_number_unsigned()) {
                const auto v = j.get<std::uint64_t>();
                if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) Fail("a whole number in range", j);
                out = static_cast<T>(v);
            } else {
                const auto v = j.get<std::int64_t>();
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                    Fail("a whole number in range", j);
                out = static_cast<T>(v);
            }
        } else if (j.is_number_float()) {
            const double v = j.get<double>();
            // A float is accepted when it holds a whole number: 3.0 and 1e3 read as 3 and 1000,
            // while 3.5 fails on the truncation test.
            if (!std::isfinite(v) || v != std::trunc(v) || v < static_cast<double>(std::numeric_limits<T>::min()) ||
                v > static_cast<double>(std::numeric_limits<T>::max()))
                Fail("a whole number in range", j);
            out = static_cast<T>(v);
        } else {
            Fail("a whole number", j);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) Fail("a number", j);
        out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) {
            out.clear();
        } else if (j.is_string()) {
            out = j.get<std::string>();
        } else if (j.is_number()) {
            // The text comes from the parsed number, not its spelling in the document: 1.50
            // becomes "1.5".
            out = j.dump();
        } else {
            Fail("text", j);
        }
    } else if constexpr (requires { typename T::value_type; out.push_back(typename T::value_type()); }) {
        out.clear();
        if (j.is_null()) return;
        if (!j.is_array()) Fail("an array", j);
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // A new item for each element keeps columns absent from one element from inheriting
            // the previous element's values.
            typename T::value_type item{};
            try {
                ReadValue(j[i], item);
            } catch (const TableFormatError& e) {
                throw TableFormatError("element " + std::to_string(i) + ": " + e.what());
            }
            out.push_back(std::move(item));
        }
    } else {
        // Rejects an unsupported column type when the program is built, not when a table is
        // loaded.
        static_assert(HasFields<T>, "a column type the table reader does not know");
        ReadObject(j, out);
    }
}

// Column name -> (key text or key) -> row position.
template <class K>
void ReadIndex(const Json& j, std::unordered_map<std::string, ColumnIndex<K>, TextHash, std::equal_to<>>& out,
               const char* what);

template <class Row>
void ReadTable(const std::string& name, const Json& j, Table<Row>& table) {
    // Set before the null check, so an empty table still knows its name.
    table.SetName(name);
    if (j.is_null()) return;
    if (!j.is_object()) throw TableFormatError("table \"" + name + "\" is not an object");
    if (const Json* data = FindMember(j, "Data"); data && !data->is_null()) {
        if (!data->is_array()) throw TableFormatError("table \"" + name + "\": \"Data\" is not an array");
        // Rows are then filled in place, so Data[i] is the i-th row of the document, the numbering
        // used in error messages.
        table.Data.resize(data->size());
        for (std::size_t i = 0; i < data->size(); ++i) {
            const Json& row = (*data)[i];
            try {
                // ReadObject would take null as a default row; this check makes a null row an
                // error.
                if (!row.is_object()) Fail("a row object", row);
                ReadObject(row, table.Data[i]);
            } catch (const TableFormatError& e) {
                throw TableFormatError("table \"" + name + "\", row " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    try {
        if (const Json* keys = FindMember(j, "IntKeys")) ReadIndex<int>(*keys, table.IntKeys, "IntKeys");
        if (const Json* keys = FindMember(j, "StringKeys")) ReadIndex<std::string>(*keys, table.StringKeys, "StringKeys");
    } catch (const TableFormatError& e) {
        throw TableFormatError("table \"" + name + "\": " + e.what());
    }
}

}  // namespace Morvane::Excel2Json::Export::detail

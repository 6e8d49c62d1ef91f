/*
 * Holds the parts of the table reader that need not be rebuilt for each row type: name matching,
 * error text and the key indexes. ReadIndex turns a JSON object of columns into maps from key to
 * row position, reading positions with the same ReadValue that fills columns.
 */
#include "framework/tables/TableReader.h"

#include <charconv>

namespace Morvane::Excel2Json::Export::detail {

namespace {

// Folds ASCII letters only and ignores the locale; other bytes, such as those of UTF-8 sequences,
// compare as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Shown(const Json& found) {
    std::string text = found.dump();
    // Keeps messages short: a 50-character dump becomes its first 37 characters plus three dots,
    // 40 in all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(found.type_name()) + " " + text;
}

int RowPosition(const Json& j) {
    int position = 0;
    ReadValue(j, position);
    return position;
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The exact lookup comes first, so "Data" wins over "data" when both exist; otherwise the first
// loose match in the object's iteration order is taken.
const Json* FindMember(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    if (auto exact = object.find(name); exact != object.end()) return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (SameNameIgnoringCase(it.key(), name)) return &*it;
    return nullptr;
}

void Fail(const std::string& what, const Json& found) {
    throw TableFormatError("expected " + what + ", found " + Shown(found));
}

template <class K>
void ReadIndex(const Json& j, std::unordered_map<std::string, ColumnIndex<K>, TextHash, std::equal_to<>>& out,
               const char* what) {
    if (j.is_null()) return;
    if (!j.is_object()) throw TableFormatError(std::string("\"") + what + "\" is not an object");
    for (auto column = j.begin(); column != j.end(); ++column) {
        const std::string where = std::string(what) + " \"" + column.key() + "\"";
        if (column->is_null()) {
            // Indexing creates the entry, so a null column ends up present with an empty index
            // rather than missing.
            out[column.key()];
            continue;
        }
        if (!column->is_object()) throw TableFormatError(where + " is not an object");
        ColumnIndex<K>& index = out[column.key()];
        index.reserve(column->size());
        for (auto entry = column->begin(); entry != column->end(); ++entry) {
            const std::string& text = entry.key();
            try {
                if constexpr (std::is_same_v<K, int>) {
                    int key = 0;
                    const char* end = text.data() + text.size();
                    auto [stop, error] = std::from_chars(text.data(), end, key);
                    // The whole key must be consumed: "12" and "-5" pass, while "12x", " 5", "+5"
                    // and values beyond the int range fail.
                    if (text.empty() || error != std::errc() || stop != end)
                        throw TableFormatError("the key is not a 32-bit whole number");
                    index[key] = RowPosition(*entry);
                } else {
                    index[text] = RowPosition(*entry);
                }
            } catch (const TableFormatError& e) {
                // Adds the column and key to errors from the key check and from RowPosition alike.
                throw TableFormatError(where + ", key \"" + text + "\": " + e.what());
            }
        }
    }
}

// The template body lives in this source file, so other sources link against these two
// instantiations; a further key type needs its own.
template void ReadIndex<int>(const Json&, std::unordered_map<std::string, ColumnIndex<int>, TextHash, std::equal_to<>>&,
                             const char*);
template void ReadIndex<std::string>(
    const Json&, std::unordered_map<std::string, ColumnIndex<std::string>, TextHash, std::equal_to<>>&, const char*);

}  // namespace Morvane::Excel2Json::Export::detail

/*
 * Lookups scan the list from the front and compare names with ASCII case folded, so the first of
 * several equal names wins and GetAll keeps their order.
 */
#include "engine/platform/HttpHeaders.h"

namespace engine {
namespace {

// Folds A to Z alone, whatever the locale; other bytes must match exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

void HttpHeaders::Add(std::string name, std::string value) {
    entries_.push_back({std::move(name), std::move(value)});
}

// The pointer leads into entries_, so a later Add or Clear can leave it dangling.
const std::string* HttpHeaders::Find(std::string_view name) const {
    for (const auto& h : entries_)
        if (NamesEqual(h.name, name)) return &h.value;
    return nullptr;
}

std::string HttpHeaders::Get(std::string_view name, std::string_view fallback) const {
    const std::string* v = Find(name);
    return v ? *v : std::string(fallback);
}

std::vector<std::string> HttpHeaders::GetAll(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& h : entries_)
        if (NamesEqual(h.name, name)) out.push_back(h.value);
    return out;
}

}  // namespace engine

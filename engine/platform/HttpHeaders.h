#pragma once
// HTTP header lists: kept in the order they were added (requests send them so), looked up by name
// without regard to ASCII case, as HTTP names are.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
};

class HttpHeaders {
public:
    HttpHeaders() = default;
    explicit HttpHeaders(std::vector<HttpHeader> entries) : entries_(std::move(entries)) {}

    void Add(std::string name, std::string value);
    void Clear() { entries_.clear(); }

    // The first header of that name, or nullptr.
    const std::string* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // The first header of that name, or `fallback`.
    std::string Get(std::string_view name, std::string_view fallback = {}) const;
    // Every value of that name in order (repeated headers such as Set-Cookie).
    std::vector<std::string> GetAll(std::string_view name) const;

    const std::vector<HttpHeader>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::vector<HttpHeader> entries_;
};

}  // namespace engine

#pragma once
// JSON reading and writing of the SDK layer. Objects keep their members in the order they were
// written (declaration order for records, insertion order for maps); the text is compact.
//
// A record takes part by naming its fields once, under their JSON names:
//   struct ArchiveKeyInfo {
//       std::string key; std::int64_t version = 0;
//       template <class Self, class V> static void Fields(Self& self, V&& field) {
//           field("key", self.key); field("version", self.version);
//       }
//   };
// A record outside namespace Pellon needs `using Pellon::to_json; using Pellon::from_json;` in its
// own namespace, for the JSON library to find these.
// Reading keeps a field's value when its member is missing or null; a member of the wrong kind is
// the reader's error. Empty std::optional and std::shared_ptr fields are written as null (a record
// may hold a nested record of its own type through a shared_ptr).
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Pellon {

using Json = nlohmann::ordered_json;

namespace detail {
struct FieldProbe {
    template <class M>
    void operator()(const char*, M&) const {}
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

template <class T>
concept PelRecord = requires(T& t) { T::Fields(t, detail::FieldProbe{}); };

template <class BasicJson, PelRecord T>
void to_json(BasicJson& j, const T& record) {
    j = BasicJson::object();
    T::Fields(record, [&j](const char* name, const auto& member) {
        using M = std::remove_cvref_t<decltype(member)>;
        if constexpr (detail::IsOptional<M>::value || detail::IsSharedPtr<M>::value) {
            if (member) j[name] = *member;
            else j[name] = nullptr;
        } else {
            j[name] = member;
        }
    });
}

template <class BasicJson, PelRecord T>
void from_json(const BasicJson& j, T& record) {
    if (!j.is_object()) throw nlohmann::detail::type_error::create(302, "type must be object, but is " + std::string(j.type_name()), &j);
    T::Fields(record, [&j](const char* name, auto& member) {
        using M = std::remove_cvref_t<decltype(member)>;
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        if constexpr (detail::IsOptional<M>::value) member = it->template get<typename M::value_type>();
        else if constexpr (detail::IsSharedPtr<M>::value)
            member = std::make_shared<typename M::element_type>(it->template get<typename M::element_type>());
        else it->get_to(member);
    });
}

class PelJson {
public:
    // Compact text; invalid UTF-8 in texts is replaced rather than refused.
    template <class T>
    static std::string ToJson(const T& obj) {
        return Dump(Json(obj));
    }
    static std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

    // Throws the reader's error (nlohmann::json::exception) on malformed text or a member of the
    // wrong kind.
    template <class T>
    static T FromJson(const std::string& json) {
        return Json::parse(json).template get<T>();
    }
};

}  // namespace Pellon

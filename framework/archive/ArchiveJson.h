#pragma once
// The stored form of archive records. A record type lists its fields once, in declaration order:
//
//   template <class V, class Self> static void Fields(V& v, Self& self) {
//       v("roleID", self.roleID);
//       v("hpLv", self.hpLv);
//   }
//
// and both directions are derived from that list:
//   - writing is compact JSON, every field written (an empty optional as null), single-precision
//     numbers always with a fraction part ("1.0"), text always valid UTF-8;
//   - reading matches members by name, exactly or else without regard to case; unknown members are
//     ignored, missing ones (and null ones of fields that cannot be null) keep the constructor's
//     value; a member of the wrong kind raises ArchiveFormatError naming the member.
// A number that JSON cannot hold (NaN, infinity) is written as null, so it reads back as the default.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/archive/DescAttribute.h"

namespace MorvaneArchive {

// Stored text that cannot be read as the record it claims to be.
class ArchiveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArchiveJsonWriter;
class ArchiveJsonReader;

template <class T>
concept ArchiveFieldList = requires(ArchiveJsonWriter& w, ArchiveJsonReader& r, const T& c, T& m) {
    T::Fields(w, c);
    T::Fields(r, m);
};

class ArchiveJsonWriter {
public:
    explicit ArchiveJsonWriter(std::string& out) : out_(out) {}

    template <class T>
    void operator()(std::string_view name, const T& value, DescAttribute = {}) {
        if (!first_) out_ += ',';
        first_ = false;
        WriteString(name);
        out_ += ':';
        Write(value);
    }

    void BeginObject() {
        out_ += '{';
        first_ = true;
    }
    void EndObject() {
        out_ += '}';
        first_ = false;
    }

    void Write(bool value) { out_ += value ? "true" : "false"; }
    void Write(float value);
    void Write(double value);
    void Write(std::string_view value) { WriteString(value); }
    void Write(const std::string& value) { WriteString(value); }

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    void Write(T value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out_.append(digits, end);
    }

    template <class T>
    void Write(const std::optional<T>& value) {
        if (value) {
            Write(*value);
        } else {
            out_ += "null";
        }
    }

    template <class T>
    void Write(const std::vector<T>& values) {
        out_ += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) out_ += ',';
            Write(values[i]);
        }
        out_ += ']';
    }

    template <ArchiveFieldList T>
    void Write(const T& record) {
        BeginObject();
        T::Fields(*this, record);
        EndObject();
    }

    void WriteString(std::string_view text);

private:
    std::string& out_;
    bool first_ = true;
};

class ArchiveJsonReader {
public:
    // `object` must be a JSON object; `path` names it in errors ("" for the whole archive).
    ArchiveJsonReader(const nlohmann::json& object, std::string path) : object_(object), path_(std::move(path)) {}

    template <class T>
    void operator()(std::string_view name, T& value, DescAttribute = {}) {
        if (const nlohmann::json* member = Find(name)) Read(*member, value, MemberPath(name));
    }

    template <ArchiveFieldList T>
    static void ReadRecord(const nlohmann::json& json, T& record, const std::string& path) {
        if (!json.is_object()) Fail(path, "an object", json);
        ArchiveJsonReader nested(json, path);
        T::Fields(nested, record);
    }

private:
    const nlohmann::json* Find(std::string_view name) const;
    std::string MemberPath(std::string_view name) const;
    [[noreturn]] static void Fail(const std::string& path, const char* expected, const nlohmann::json& found);

    static void Read(const nlohmann::json& json, bool& value, const std::string& path) {
        if (json.is_null()) return;
        if (!json.is_boolean()) Fail(path, "true or false", json);
        value = json.get<bool>();
    }

    template <class T>
        requires(std::is_integral_v<T> && std::is_signed_v<T>)
    static void Read(const nlohmann::json& json, T& value, const std::string& path) {
        if (json.is_null()) return;
        using Limits = std::numeric_limits<T>;
        if (json.is_number_unsigned()) {
            const auto v = json.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(Limits::max())) Fail(path, IntegerName<T>(), json);
            value = static_cast<T>(v);
        } else if (json.is_number_integer()) {
            const auto v = json.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max()))
                Fail(path, IntegerName<T>(), json);
            value = static_cast<T>(v);
        } else if (json.is_number_float()) {
            // Whole numbers written with a fraction part ("5.0") are accepted.
            const double v = json.get<double>();
            if (v != std::floor(v) || v < static_cast<double>(Limits::min()) || v >= -static_cast<double>(Limits::min()))
                Fail(path, IntegerName<T>(), json);
            value = static_cast<T>(v);
        } else {
            Fail(path, IntegerName<T>(), json);
        }
    }

    template <class T>
        requires std::is_floating_point_v<T>
    static void Read(const nlohmann::json& json, T& value, const std::string& path) {
        if (json.is_null()) return;
        if (!json.is_number()) Fail(path, "a number", json);
        value = static_cast<T>(json.get<double>());
    }

    static void Read(const nlohmann::json& json, std::string& value, const std::string& path) {
        if (json.is_null()) return;
        if (!json.is_string()) Fail(path, "a text", json);
        value = json.get_ref<const std::string&>();
    }

    template <class T>
    static void Read(const nlohmann::json& json, std::optional<T>& value, const std::string& path) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        T inner{};
        Read(json, inner, path);
        value = std::move(inner);
    }

    template <class T>
    static void Read(const nlohmann::json& json, std::vector<T>& values, const std::string& path) {
        if (json.is_null()) return;
        if (!json.is_array()) Fail(path, "an array", json);
        std::vector<T> read;
        read.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            // A null entry stands for nothing the game could use.
            if (json[i].is_null()) continue;
            T item{};
            Read(json[i], item, path + "[" + std::to_string(i) + "]");
            read.push_back(std::move(item));
        }
        values = std::move(read);
    }

    template <ArchiveFieldList T>
    static void Read(const nlohmann::json& json, T& record, const std::string& path) {
        if (json.is_null()) return;
        ReadRecord(json, record, path);
    }

    template <class T>
    static const char* IntegerName() {
        return sizeof(T) == 8 ? "a 64-bit integer" : "a 32-bit integer";
    }

    const nlohmann::json& object_;
    std::string path_;
};

}  // namespace MorvaneArchive

/*
 * Converts camera clear flags, light types, rects and 32-bit masks to JSON and back for component
 * fields. The two enum codecs hand their own name table to NamedEnumCodec, which searches it in
 * either direction. Rect goes through the shared float helpers, while a mask becomes a
 * ComponentField whose read and write functions are bound to a member pointer. Bad enum or mask
 * input throws std::runtime_error before the target member is touched.
 */
#pragma once
// Field codecs of the render module's value types, for the component registrations: enums by
// name (an unknown name is an error listing the known ones), rects as [x, y, width, height] and
// layer masks as whole numbers 0..0xFFFFFFFF.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Rect.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine::detail {

// N is part of the table's type, so a codec whose N differs from its table does not compile.
// Adding a fifth name means changing the 4 in the table and in both calls of its FieldCodec.
template <class E, std::size_t N>
struct NamedEnumCodec {
    static void Read(E& member, const nlohmann::json& j, const std::array<std::pair<E, const char*>, N>& names) {
        if (j.is_string()) {
            for (const auto& [value, name] : names)
                if (j.get<std::string>() == name) {
                    member = value;
                    return;
                }
        }
        // Reached for a value that is no string as well as for an unknown name. A light type given
        // as 2 yields "expected one of Spot, Directional, Point, Area, found 2".
        std::string known;
        for (const auto& [value, name] : names) known += (known.empty() ? "" : ", ") + std::string(name);
        throw std::runtime_error("expected one of " + known + ", found " + j.dump());
    }
    static nlohmann::json Write(E member, const std::array<std::pair<E, const char*>, N>& names) {
        for (const auto& [value, name] : names)
            if (value == member) return name;
        // A value without a table entry becomes null, which Read does not accept.
        return nullptr;
    }
};

inline constexpr std::array<std::pair<CameraClearFlags, const char*>, 4> kClearFlagNames{{
    {CameraClearFlags::Skybox, "Skybox"},
    {CameraClearFlags::SolidColor, "SolidColor"},
    {CameraClearFlags::Depth, "Depth"},
    {CameraClearFlags::Nothing, "Nothing"},
}};

inline constexpr std::array<std::pair<LightType, const char*>, 4> kLightTypeNames{{
    {LightType::Spot, "Spot"},
    {LightType::Directional, "Directional"},
    {LightType::Point, "Point"},
    {LightType::Area, "Area"},
}};

template <>
struct FieldCodec<CameraClearFlags> {
    static void Read(CameraClearFlags& m, const nlohmann::json& j, const FieldContext&) {
        NamedEnumCodec<CameraClearFlags, 4>::Read(m, j, kClearFlagNames);
    }
    static nlohmann::json Write(const CameraClearFlags& m, const FieldContext&) {
        return NamedEnumCodec<CameraClearFlags, 4>::Write(m, kClearFlagNames);
    }
};

template <>
struct FieldCodec<LightType> {
    static void Read(LightType& m, const nlohmann::json& j, const FieldContext&) {
        NamedEnumCodec<LightType, 4>::Read(m, j, kLightTypeNames);
    }
    static nlohmann::json Write(const LightType& m, const FieldContext&) {
        return NamedEnumCodec<LightType, 4>::Write(m, kLightTypeNames);
    }
};

template <>
struct FieldCodec<Rect> {
    static void Read(Rect& m, const nlohmann::json& j, const FieldContext&) {
        // The numbers land in a local array first, so m keeps its old value if ReadFloats throws.
        float f[4];
        ReadFloats(j, f, 4);
        m = {f[0], f[1], f[2], f[3]};
    }
    static nlohmann::json Write(const Rect& m, const FieldContext&) {
        const float f[4] = {m.x, m.y, m.width, m.height};
        return WriteFloats(f, 4);
    }
};

// Layer masks (a codec of std::uint32_t itself would clash with other users of that type).
template <class T>
ComponentField MaskField(std::string name, std::uint32_t T::*member) {
    // The lambdas capture just the member pointer and cast the component to T unchecked, so the
    // field must be registered for components that really are a T.
    return {std::move(name),
            [member](Component& c, const nlohmann::json& j, const FieldContext&) {
                // Negative and fractional numbers fail the first test. The range is tested on 64
                // bits because reading straight into 32 would wrap: 4294967296 would arrive as 0.
                if (!j.is_number_unsigned() || j.get<std::uint64_t>() > 0xFFFFFFFFull)
                    throw std::runtime_error("expected a whole number 0..4294967295, found " + j.dump());
                static_cast<T&>(c).*member = j.get<std::uint32_t>();
            },
            [member](const Component& c, const FieldContext&) -> nlohmann::json {
                return static_cast<const T&>(c).*member;
            }};
}

}  // namespace engine::detail

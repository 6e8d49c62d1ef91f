/*
 * Reads and writes camera settings as JSON, with a Read and a Write for each type. Object reads
 * refuse unknown members through CheckObject, fill a local value and assign it to the target last,
 * so a failed read leaves the old value untouched. Enums go through the name tables, and the
 * codecs build on one another: a custom blend uses the blend codec, which uses the style codec.
 */
#pragma once
// Field codecs of the cameras module's values: styles, bodies and update methods by name, lenses
// and blends as objects whose absent members keep their defaults.
#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/cameras/CameraBlendDefinition.h"
#include "engine/cameras/CameraBlendSettings.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/LensSettings.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/RenderFieldCodecs.h"

namespace engine::detail {

// The names are the stored form, so renaming one changes what existing data must say. A new style
// needs a row here, and the count raised both here and in its codec.
inline constexpr std::array<std::pair<CameraBlendStyle, const char*>, 5> kBlendStyleNames{{
    {CameraBlendStyle::Cut, "Cut"},
    {CameraBlendStyle::EaseInOut, "EaseInOut"},
    {CameraBlendStyle::EaseIn, "EaseIn"},
    {CameraBlendStyle::EaseOut, "EaseOut"},
    {CameraBlendStyle::Linear, "Linear"},
}};

inline constexpr std::array<std::pair<VirtualCamera::Body, const char*>, 2> kBodyNames{{
    {VirtualCamera::Body::Offset, "Offset"},
    {VirtualCamera::Body::Framing, "Framing"},
}};

// As these are stored by name, reordering the enumerators does not alter saved data.
inline constexpr std::array<std::pair<CameraBrain::UpdateMethod, const char*>, 2> kUpdateMethodNames{{
    {CameraBrain::UpdateMethod::Update, "Update"},
    {CameraBrain::UpdateMethod::LateUpdate, "LateUpdate"},
}};

// Members of an object, each optional; any other member is an error naming it.
template <std::size_t N>
void CheckObject(const nlohmann::json& j, const std::array<const char*, N>& allowed, const char* what) {
    // An unknown member is refused so that a misspelling such as "tiem" fails loudly instead of
    // quietly leaving the default in place.
    if (!j.is_object()) throw std::runtime_error(std::string(what) + " must be an object, found " + j.dump());
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        // The key is a std::string, so this compares text, not pointers.
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) throw std::runtime_error(std::string(what) + ": unknown member \"" + it.key() + "\"");
    }
}

// Only an absent member gives the fallback. One that is present with another type, such as "2" in
// quotes or null, throws.
inline float NumberMember(const nlohmann::json& j, const char* name, float fallback) {
    auto it = j.find(name);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + name + "\" must be a number, found " + it->dump());
    return it->get<float>();
}

template <>
struct FieldCodec<CameraBlendStyle> {
    // The 5 must match the size of the name table, as must the 2 in the codecs for bodies and
    // update methods.
    static void Read(CameraBlendStyle& m, const nlohmann::json& j, const FieldContext&) {
        NamedEnumCodec<CameraBlendStyle, 5>::Read(m, j, kBlendStyleNames);
    }
    static nlohmann::json Write(const CameraBlendStyle& m, const FieldContext&) {
        return NamedEnumCodec<CameraBlendStyle, 5>::Write(m, kBlendStyleNames);
    }
};

template <>
struct FieldCodec<VirtualCamera::Body> {
    static void Read(VirtualCamera::Body& m, const nlohmann::json& j, const FieldContext&) {
        NamedEnumCodec<VirtualCamera::Body, 2>::Read(m, j, kBodyNames);
    }
    static nlohmann::json Write(const VirtualCamera::Body& m, const FieldContext&) {
        return NamedEnumCodec<VirtualCamera::Body, 2>::Write(m, kBodyNames);
    }
};

template <>
struct FieldCodec<CameraBrain::UpdateMethod> {
    static void Read(CameraBrain::UpdateMethod& m, const nlohmann::json& j, const FieldContext&) {
        NamedEnumCodec<CameraBrain::UpdateMethod, 2>::Read(m, j, kUpdateMethodNames);
    }
    static nlohmann::json Write(const CameraBrain::UpdateMethod& m, const FieldContext&) {
        return NamedEnumCodec<CameraBrain::UpdateMethod, 2>::Write(m, kUpdateMethodNames);
    }
};

// {"style": "EaseInOut", "time": 2}
template <>
struct FieldCodec<CameraBlendDefinition> {
    static void Read(CameraBlendDefinition& m, const nlohmann::json& j, const FieldContext& ctx) {
        CheckObject(j, std::array{"style", "time"}, "a blend");
        // Starting from the current value lets absent members keep it: {"time": 0.5} read over
        // EaseInOut and 2 s gives EaseInOut and 0.5 s.
        CameraBlendDefinition b = m;
        if (j.contains("style")) FieldCodec<CameraBlendStyle>::Read(b.style, j["style"], ctx);
        b.time = NumberMember(j, "time", b.time);
        // Zero is allowed and acts as a cut, since duration() is then 0.
        if (b.time < 0.0f) throw std::runtime_error("a blend's \"time\" cannot be negative");
        m = b;
    }
    static nlohmann::json Write(const CameraBlendDefinition& m, const FieldContext& ctx) {
        // Both members are written even when they equal the defaults, so the saved blend does not
        // depend on those.
        return {{"style", FieldCodec<CameraBlendStyle>::Write(m.style, ctx)}, {"time", m.time}};
    }
};

// {"from": "Middle", "to": "*", "style": "Cut", "time": 0}
template <>
struct FieldCodec<CustomBlend> {
    static void Read(CustomBlend& m, const nlohmann::json& j, const FieldContext& ctx) {
        CheckObject(j, std::array{"from", "to", "style", "time"}, "a custom blend");
        // Unlike style and time, both names are required. The order of the tests matters: indexing
        // a const object by a missing key is not allowed, and get<std::string> throws on another
        // type.
        for (const char* name : {"from", "to"})
            if (!j.contains(name) || !j[name].is_string() || j[name].get<std::string>().empty())
                throw std::runtime_error(std::string("a custom blend needs \"") + name + "\" (a camera name or \"*\")");
        // Starts fresh rather than from m, so an absent style or time means EaseInOut or 2 s,
        // whatever the target held before.
        CustomBlend b;
        b.from = j["from"].get<std::string>();
        b.to = j["to"].get<std::string>();
        // The blend codec refuses members it does not know, "from" and "to" among them, so only
        // its own two are copied across.
        nlohmann::json blend = nlohmann::json::object();
        for (const char* name : {"style", "time"})
            if (j.contains(name)) blend[name] = j[name];
        FieldCodec<CameraBlendDefinition>::Read(b.blend, blend, ctx);
        m = std::move(b);
    }
    static nlohmann::json Write(const CustomBlend& m, const FieldContext& ctx) {
        // The names join the blend's own object, giving the flat layout of four members that Read
        // accepts.
        nlohmann::json j = FieldCodec<CameraBlendDefinition>::Write(m.blend, ctx);
        j["from"] = m.from;
        j["to"] = m.to;
        return j;
    }
};

// {"fieldOfView": 60, "orthographicSize": 5, "nearClipPlane": 0.3, "farClipPlane": 1000}
template <>
struct FieldCodec<LensSettings> {
    static void Read(LensSettings& m, const nlohmann::json& j, const FieldContext&) {
        CheckObject(j, std::array{"fieldOfView", "orthographicSize", "nearClipPlane", "farClipPlane"}, "a lens");
        // The checks below run on the merged lens, so a lone member is judged against the values
        // kept: {"farClipPlane": 0.2} over a near plane of 0.3 is refused.
        LensSettings l = m;
        l.fieldOfView = NumberMember(j, "fieldOfView", l.fieldOfView);
        l.orthographicSize = NumberMember(j, "orthographicSize", l.orthographicSize);
        l.nearClipPlane = NumberMember(j, "nearClipPlane", l.nearClipPlane);
        l.farClipPlane = NumberMember(j, "farClipPlane", l.farClipPlane);
        // Both limits are excluded, so 0 and 180 themselves fail. Because the range test is
        // negated as a whole, a NaN fails too.
        if (!(l.fieldOfView > 0.0f && l.fieldOfView < 180.0f))
            throw std::runtime_error("a lens's \"fieldOfView\" must be above 0 and below 180 degrees");
        // Equal planes are refused as well, which keeps the depth range from being empty.
        if (!(l.nearClipPlane > 0.0f && l.farClipPlane > l.nearClipPlane))
            throw std::runtime_error("a lens needs 0 < \"nearClipPlane\" < \"farClipPlane\"");
        m = l;
    }
    static nlohmann::json Write(const LensSettings& m, const FieldContext&) {
        // All four members are written, so reading them back replaces the whole lens whatever the
        // target held.
        return {{"fieldOfView", m.fieldOfView},
                {"orthographicSize", m.orthographicSize},
                {"nearClipPlane", m.nearClipPlane},
                {"farClipPlane", m.farClipPlane}};
    }
};

}  // namespace engine::detail

/*
 * Converts members of UI components to and from JSON for the component registry. Field wraps a
 * member pointer in a ComponentField whose read and write functions cast the Component to its real
 * type and hand the member to the Codec for its type. The general Codec handles enums itself and
 * passes other types on to the engine's FieldCodec, while the specialisations cover the UI's own
 * records and call each other for nested values, as a sprite state does for its sprites. A codec
 * reports bad input by throwing, and Field puts the field's name in front of the message.
 */
#pragma once
// How the canvas UI's serialised fields read and write JSON: vectors and rects as arrays of numbers,
// records (sprites, colour blocks, padding) as objects, object references as paths inside the same
// tree (components found on the object at the path), everything else as JSON's own kinds. A value of
// the wrong shape is an error naming what was expected.
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteInfo.h"

namespace engine::uifields {

// Fills exactly `n` floats or throws; a shorter or longer array is refused, not padded or cut.
// Elements are stored as they are checked, so [1, 2, "x", 4] throws with two floats already
// written. The callers here therefore read into a local buffer and assign the member afterwards.
inline void ReadFloats(const nlohmann::json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n)
        throw std::runtime_error("expected an array of " + std::to_string(n) + " numbers, found " + j.dump());
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) throw std::runtime_error("expected numbers, found " + j.dump());
        out[i] = j[i].get<float>();
    }
}

// Vectors, references and plain values read as every other component's fields do; only the UI's
// own records and enums (as whole numbers) are spelled out here.
template <class M, class = void>
struct Codec {
    static void Read(M& member, const nlohmann::json& j, const FieldContext& ctx) {
        if constexpr (std::is_enum_v<M>) {
            // Only JSON integers pass: 2 is accepted, while 2.0 and "2" are refused.
            if (!j.is_number_integer()) throw std::runtime_error("expected a whole number, found " + j.dump());
            member = static_cast<M>(j.get<int>());
        } else {
            // Also the route for glm::vec2 and glm::vec4, which the record codecs below read
            // through Codec and which have no specialisation here.
            detail::FieldCodec<M>::Read(member, j, ctx);
        }
    }
    static nlohmann::json Write(const M& member, const FieldContext& ctx) {
        if constexpr (std::is_enum_v<M>)
            return static_cast<int>(member);
        else
            return detail::FieldCodec<M>::Write(member, ctx);
    }
};

// Stored as [x, y, width, height]; Read and Write must keep the same order, since the array
// carries no names.
template <>
struct Codec<Rect> {
    static void Read(Rect& member, const nlohmann::json& j, const FieldContext&) {
        float f[4];
        ReadFloats(j, f, 4);
        member = {f[0], f[1], f[2], f[3]};
    }
    static nlohmann::json Write(const Rect& r, const FieldContext&) { return {r.x, r.y, r.width, r.height}; }
};

// Padding as [left, right, top, bottom].
template <>
struct Codec<RectOffset> {
    static void Read(RectOffset& member, const nlohmann::json& j, const FieldContext&) {
        float f[4];
        ReadFloats(j, f, 4);
        // The casts drop fractions toward zero: 4.9 becomes 4 and -4.9 becomes -4.
        member = {static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]), static_cast<int>(f[3])};
    }
    static nlohmann::json Write(const RectOffset& p, const FieldContext&) { return {p.left, p.right, p.top, p.bottom}; }
};

// A sprite is its key; an object may also give the metrics: {"key", "size", "border", "pixelsPerUnit"}.
template <>
struct Codec<SpriteInfo> {
    // Takes three shapes: null resets the member to a default SpriteInfo, a string goes through
    // FromKey alone, and an object starts from FromKey and then replaces the metrics it names.
    // Metrics left out of the object keep what FromKey gave, not what the member held before.
    static void Read(SpriteInfo& member, const nlohmann::json& j, const FieldContext& ctx) {
        if (j.is_null()) {
            member = {};
        } else if (j.is_string()) {
            member = SpriteInfo::FromKey(j.get<std::string>());
        } else if (j.is_object()) {
            if (!j.contains("key") || !j.at("key").is_string()) throw std::runtime_error("a sprite needs a \"key\" text");
            // Built in a local and assigned at the end, so a bad "border" or "uv" throws with the
            // member still as it was.
            SpriteInfo s = SpriteInfo::FromKey(j.at("key").get<std::string>());
            if (j.contains("size")) Codec<glm::vec2>::Read(s.size, j.at("size"), ctx);
            if (j.contains("border")) Codec<glm::vec4>::Read(s.border, j.at("border"), ctx);
            if (j.contains("uv")) Codec<glm::vec4>::Read(s.uv, j.at("uv"), ctx);
            if (j.contains("pixelsPerUnit")) {
                // Written as !(x > 0) so that a NaN is refused together with zero and negative
                // values.
                if (!j.at("pixelsPerUnit").is_number() || !(j.at("pixelsPerUnit").get<float>() > 0.0f))
                    throw std::runtime_error("a sprite's \"pixelsPerUnit\" must be a positive number");
                s.pixelsPerUnit = j.at("pixelsPerUnit").get<float>();
            }
            member = s;
        } else {
            throw std::runtime_error("expected a sprite key or object, found " + j.dump());
        }
    }
    static nlohmann::json Write(const SpriteInfo& s, const FieldContext& ctx) {
        // A sprite that is not valid is written as null, which Read turns back into a default
        // SpriteInfo.
        if (!s.valid()) return nullptr;
        // Written as the full object even when a bare key was read, so the metrics in use are kept
        // beside the key. Because each inner pair starts with a string, nlohmann builds an object
        // here; the plain number lists in the codecs above become arrays.
        return {{"key", s.key},
                {"size", Codec<glm::vec2>::Write(s.size, ctx)},
                {"border", Codec<glm::vec4>::Write(s.border, ctx)},
                {"uv", Codec<glm::vec4>::Write(s.uv, ctx)},
                {"pixelsPerUnit", s.pixelsPerUnit}};
    }
};

// A partial object is a partial change: {"fadeDuration": 0.2} sets that one value and leaves the
// five colours and the multiplier as the component had them.
template <>
struct Codec<ColorBlock> {
    static void Read(ColorBlock& member, const nlohmann::json& j, const FieldContext& ctx) {
        if (!j.is_object()) throw std::runtime_error("expected a colour block object, found " + j.dump());
        // Starts from the current values, which keeps the missing keys, and works on a copy, so a
        // throw halfway leaves the member untouched.
        ColorBlock b = member;
        auto colour = [&](const char* key, glm::vec4& out) {
            if (j.contains(key)) Codec<glm::vec4>::Read(out, j.at(key), ctx);
        };
        colour("normalColor", b.normalColor);
        colour("highlightedColor", b.highlightedColor);
        colour("pressedColor", b.pressedColor);
        colour("selectedColor", b.selectedColor);
        colour("disabledColor", b.disabledColor);
        // A text here makes get<float> throw nlohmann's own exception type; Field catches it and
        // adds the field's name.
        if (j.contains("colorMultiplier")) b.colorMultiplier = j.at("colorMultiplier").get<float>();
        if (j.contains("fadeDuration")) b.fadeDuration = j.at("fadeDuration").get<float>();
        member = b;
    }
    static nlohmann::json Write(const ColorBlock& b, const FieldContext& ctx) {
        return {{"normalColor", Codec<glm::vec4>::Write(b.normalColor, ctx)},
                {"highlightedColor", Codec<glm::vec4>::Write(b.highlightedColor, ctx)},
                {"pressedColor", Codec<glm::vec4>::Write(b.pressedColor, ctx)},
                {"selectedColor", Codec<glm::vec4>::Write(b.selectedColor, ctx)},
                {"disabledColor", Codec<glm::vec4>::Write(b.disabledColor, ctx)},
                {"colorMultiplier", b.colorMultiplier},
                {"fadeDuration", b.fadeDuration}};
    }
};

// A missing key keeps the sprite the member holds, whereas a key set to null goes through the
// sprite codec and clears it.
template <>
struct Codec<SpriteState> {
    static void Read(SpriteState& member, const nlohmann::json& j, const FieldContext& ctx) {
        if (!j.is_object()) throw std::runtime_error("expected a sprite state object, found " + j.dump());
        auto sprite = [&](const char* key, SpriteInfo& out) {
            if (j.contains(key)) Codec<SpriteInfo>::Read(out, j.at(key), ctx);
        };
        sprite("highlightedSprite", member.highlightedSprite);
        sprite("pressedSprite", member.pressedSprite);
        sprite("selectedSprite", member.selectedSprite);
        sprite("disabledSprite", member.disabledSprite);
    }
    static nlohmann::json Write(const SpriteState& s, const FieldContext& ctx) {
        return {{"highlightedSprite", Codec<SpriteInfo>::Write(s.highlightedSprite, ctx)},
                {"pressedSprite", Codec<SpriteInfo>::Write(s.pressedSprite, ctx)},
                {"selectedSprite", Codec<SpriteInfo>::Write(s.selectedSprite, ctx)},
                {"disabledSprite", Codec<SpriteInfo>::Write(s.disabledSprite, ctx)}};
    }
};

// A serialised field of component type T stored in member `member` of T or of one of its bases.
template <class T, class B, class M>
ComponentField Field(std::string name, M B::*member) {
    // The member may be declared in a base B of T. This rejects a member of an unrelated class at
    // compile time; nothing checks at run time that the component passed in is a T, so the field
    // must be registered on T's own type.
    static_assert(std::is_base_of_v<B, T>);
    // Copied before `name` is moved into the result, because the reader needs the name later for
    // its messages.
    const std::string fieldName = name;
    return {std::move(name),
            [member, fieldName](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
                try {
                    Codec<M>::Read(static_cast<T&>(c).*member, j, ctx);
                } catch (const nlohmann::json::exception& e) {
                    // nlohmann's exceptions do not derive from std::runtime_error, so they need a
                    // handler of their own to come out as one with the field's name.
                    throw std::runtime_error("field \"" + fieldName + "\": " + e.what());
                } catch (const std::runtime_error& e) {
                    throw std::runtime_error("field \"" + fieldName + "\": " + e.what());
                }
            },
            [member](const Component& c, const FieldContext& ctx) {
                return Codec<M>::Write(static_cast<const T&>(c).*member, ctx);
            }};
}

}  // namespace engine::uifields

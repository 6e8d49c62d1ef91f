#pragma once
// Conversions of loosely typed values (JSON readers, host bridges) to the type a caller needs.
// The held value is taken only when it is exactly the wanted type; anything else goes through its
// text form (so a 32-bit integer handed to ToPelLong is parsed from "7"). A text that does not
// parse, an absent value and a non-boolean handed to ToPelBool throw std::invalid_argument.
#include <cstdint>
#include <string>

#include "sdk/core/PelValue.h"
#include "sdk/net/PelJson.h"

namespace Pellon {

class Extension {
public:
    static std::int64_t ToPelLong(const PelValue& obj);
    static std::int32_t ToPelInt(const PelValue& obj);
    static float ToPelFloat(const PelValue& obj);
    static double ToPelDouble(const PelValue& obj);
    static bool ToPelBool(const PelValue& obj);

    static std::int64_t ToPelLong(const Json& obj) { return ToPelLong(FromJsonValue(obj)); }
    static std::int32_t ToPelInt(const Json& obj) { return ToPelInt(FromJsonValue(obj)); }
    static float ToPelFloat(const Json& obj) { return ToPelFloat(FromJsonValue(obj)); }
    static double ToPelDouble(const Json& obj) { return ToPelDouble(FromJsonValue(obj)); }
    static bool ToPelBool(const Json& obj) { return ToPelBool(FromJsonValue(obj)); }

    static std::string ToPelJson(const PelValue& obj) { return PelJson::Dump(ToJsonValue(obj)); }
    template <class T>
    static std::string ToPelJson(const T& obj) {
        return PelJson::ToJson(obj);
    }
};

}  // namespace Pellon

#include "sdk/ads/PatchAdPlacement.h"

#include <algorithm>
#include <charconv>

#include "sdk/net/PelJson.h"

namespace Pellon {
namespace {

// The float's shortest decimal form as the JSON number, not the double nearest to the float
// (0.7f * 100 goes out as 70, not as 70.0000047...).
Json FloatNumber(float f) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, f);
    double d = 0.0;
    if (error == std::errc()) std::from_chars(buffer, end, d);
    return d;
}

}  // namespace

std::string PatchAdPlacement::ToJson(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                                     float widthNormalize, float heightNormalize) {
    Json j = Json::object();
    j["sceneId"] = scene;
    j["type"] = static_cast<int>(type);
    j["width"] = FloatNumber(widthNormalize * 100.0f);
    j["height"] = FloatNumber(heightNormalize * 100.0f);
    j["posx"] = FloatNumber(std::clamp(xNormalize, 0.0f, 1.0f) * 100.0f);
    j["posy"] = FloatNumber(std::clamp(1.0f - (yNormalize + heightNormalize), 0.0f, 1.0f) * 100.0f);
    return PelJson::Dump(j);
}

}  // namespace Pellon

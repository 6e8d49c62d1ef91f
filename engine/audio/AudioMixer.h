#pragma once
// A mixer asset with exposed float parameters. Each parameter has the mixer's own value (as
// authored); SetFloat overrides it, ClearFloat drops the override so the own value is in force
// again. Names that are not exposed, and values that are not finite, are refused (false): a typo
// must not pass unnoticed, nor a NaN reach the filter.
// ".mixer" files: {"exposed": {"LowPassFilterFreq": 22000}}.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AssetLoader;

class AudioMixer : public Asset {
public:
    explicit AudioMixer(std::string name = {});

    // Adds (or re-authors) a parameter with the mixer's own value.
    void ExposeParameter(const std::string& name, float ownValue);
    std::vector<std::string> exposedParameters() const;

    bool SetFloat(std::string_view name, float value);
    // The value in force: the override, else the own value. False (value untouched) when unknown.
    bool GetFloat(std::string_view name, float& value) const;
    bool ClearFloat(std::string_view name);

    static std::shared_ptr<const AssetLoader> Loader();

private:
    struct Parameter {
        float own = 0.0f;
        std::optional<float> set;
    };
    void Tell(const std::string& name, float value) const;
    std::map<std::string, Parameter, std::less<>> parameters_;  // looked up by any string, unbuilt
};

}  // namespace engine

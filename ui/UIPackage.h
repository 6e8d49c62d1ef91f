#pragma once
// A UI package: a data asset holding the object templates of panels and components, found by the
// name of each template's root object. The UI manager registers a package under the asset's own
// name; the game's are named after the panel type with "_UIPackage" appended.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TemplateAsset.h"

namespace MorvaneUI {

class UIPackage : public engine::DataAsset {
public:
    std::vector<std::shared_ptr<engine::TemplateAsset>> Components;

    // The name map is built from Components on first use and kept: two templates of one name, or an
    // empty entry, make that first use throw.
    std::shared_ptr<engine::TemplateAsset> Get(const std::string& sourceName) const;
    bool Has(const std::string& sourceName) const;
    bool TryGet(const std::string& sourceName, std::shared_ptr<engine::TemplateAsset>& out) const;

    // The name a template is found by: its root object's name.
    static std::string TemplateName(const engine::TemplateAsset& source);

    static void Register();

private:
    const std::map<std::string, std::shared_ptr<engine::TemplateAsset>, std::less<>>& Map() const;
    mutable std::optional<std::map<std::string, std::shared_ptr<engine::TemplateAsset>, std::less<>>> map_;
};

}  // namespace MorvaneUI

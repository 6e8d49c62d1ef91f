#pragma once
// A fixed caption in the meta localisation: while enabled, its object's text shows Localize::Get(Key)
// and follows every language change. A key the table lacks, or an empty text, shows the caption the
// template was authored with (logged once per label). Only for captions: a text a panel writes at
// run time would be overwritten on the next language change.
#include <string>

#include "engine/scene/Component.h"

namespace Brivo {

class LocalizedLabel : public engine::Component {
public:
    std::string Key;

    // Reads the key's text again; the language-changed notice calls it.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Register();

private:
    std::string authored_;
    bool reported_ = false;
};

}  // namespace Brivo

#pragma once
// A letter slot of the HUD's word row: it always shows its letter, lit once the letter is collected.
#include <string>

#include "engine/core/Ref.h"
#include "framework/pool/PoolObject.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Brivo {

class LetterItemMediator : public MorvanePool::PoolObject {
public:
    engine::Ref<engine::CanvasGroup> imgLetterHideCanvasGroup;
    engine::Ref<engine::CanvasGroup> imgGoldShowCanvasGroup;
    engine::Ref<engine::Text> txtLetter;

    void UpdateUI(bool isShow, const std::string& letter);
    // The letter it was last given (kept here: the label may be missing from the template).
    const std::string& Letter() const { return letter_; }
    // Lit when the show group is more visible than not.
    bool IsLit() const;

    // Parts the template did not wire are found by their names.
    void OnPoolObjectCreate() override;

    static void Register();

private:
    std::string letter_;
};

}  // namespace Brivo

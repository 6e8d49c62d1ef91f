#pragma once
// The meta game's part of the first scene's loading: blackboard, localisation following the
// system language, event kit, purchase delivery listening for payments, then the four start-up
// commands (login, archive, UI, remote configuration) in one queue. `complete` runs the rest of
// the loading sequence.
#include <functional>
#include <memory>
#include <string>

#include "framework/command/TaskCommandQueue.h"

namespace Brivo {

class MetaStartUp {
public:
    // The engine's system language -> the language name localisation follows.
    using LanguageMap = std::function<std::string(const std::string& systemLanguage)>;

    // The game's map: the seven supported languages (Chinese in either script), else English.
    static std::string SystemLanguageName(const std::string& systemLanguage);

    // Prelude and commands together.
    static std::shared_ptr<MorvaneUtils::TaskCommandQueue> Run(std::function<void()> complete,
                                                                std::function<void(float)> onProcessChanged = {});
    // The low-end flag, the blackboard, localisation with `languageMap`, the event kit and purchase
    // delivery.
    static void Prelude(const LanguageMap& languageMap);
    // The four commands in one queue, started at once.
    static std::shared_ptr<MorvaneUtils::TaskCommandQueue> RunCommands(std::function<void()> complete,
                                                                        std::function<void(float)> onProcessChanged);
};

}  // namespace Brivo

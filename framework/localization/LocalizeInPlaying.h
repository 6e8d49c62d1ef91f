#pragma once
// The scene object "Localize" that holds the localisation service for the whole process; made on
// first request, kept across scene loads. No lock: localisation is reached from the main thread.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/localization/LocalizeImpl.h"

namespace MorvaneLocalize {

class LocalizeInPlaying : public engine::Component {
public:
    std::shared_ptr<LocalizeImpl> Impl;

    // Creates the holder and its service when there is none (or its object was destroyed). A
    // service that fails to initialise stays in place without texts, and the error goes on to
    // the caller.
    static LocalizeInPlaying* Instance();
    static bool HasInstance() { return static_cast<bool>(instance_); }
    // Forgets the holder without destroying it.
    static void SetNull() { instance_.Reset(); }

private:
    static inline engine::Ref<LocalizeInPlaying> instance_;
};

}  // namespace MorvaneLocalize

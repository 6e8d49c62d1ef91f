/*
 * Forwards each call to the service found through LocalizeInPlaying::Instance, so the first one
 * may load the document and throw, and a destroyed holder is replaced on the next call.
 */
#include "framework/localization/Localize.h"

#include "framework/localization/LocalizeInPlaying.h"

namespace MorvaneLocalize {

LocalizeImpl& Localize::Impl() { return *LocalizeInPlaying::Instance()->Impl; }

void Localize::Build() { Impl().Build(); }

void Localize::FollowSystem(const ParserSystemLanguageToLanguageNameFunc& func) { Impl().FollowSystem(func); }

std::string Localize::Get(const std::string& key) { return Impl().Get(key); }

std::string Localize::GetFormatList(const std::string& key, const std::vector<std::string>& args) {
    return Impl().GetFormat(key, args);
}

}  // namespace MorvaneLocalize

#include "level/context/RunContext.h"

#include "level/context/RunAudio.h"
#include "level/context/RunCameras.h"
#include "level/context/RunHost.h"
#include "level/context/RunLoadingScreen.h"
#include "level/context/RunResources.h"
#include "level/context/RunScreens.h"

namespace Brivo {

namespace {
RunContext& Installed() {
    static RunContext context;
    return context;
}
}  // namespace

RunCameras& RunContext::Cameras() const { return cameras ? *cameras : RunCameras::None(); }
RunHost& RunContext::Host() const { return host ? *host : RunHost::Given(); }
RunResources& RunContext::Resources() const { return resources ? *resources : RunResources::Given(); }
RunAudio& RunContext::Audio() const { return audio ? *audio : RunAudio::Given(); }
RunLoadingScreen& RunContext::LoadingScreen() const {
    return loadingScreen ? *loadingScreen : RunLoadingScreen::Given();
}
RunScreens& RunContext::Screens() const { return screens ? *screens : RunScreens::None(); }

const RunContext& RunContext::Current() { return Installed(); }
// Overwrites the shared object in place, so a reference obtained from Current shows the new
// members.
void RunContext::Install(const RunContext& context) { Installed() = context; }
void RunContext::Clear() { Installed() = RunContext{}; }

}  // namespace Brivo

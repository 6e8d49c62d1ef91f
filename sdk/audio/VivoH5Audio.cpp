/*
 * Asks the Vivo host for its cache size and matches the later answer to the request.
 * GetCacheSizeAsync makes a handler and sends its ID with the command; the host's message must
 * bring that ID back, and OnGetCacheSizeCallBack uses it to run the handler. Awake registers the
 * message, so it has to run before an answer can be received.
 */
#include "sdk/audio/VivoH5Audio.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "sdk/audio/GetCacheSizeResultHandler.h"
#include "sdk/audio/H5AudioStrings.h"
#include "sdk/core/Extension.h"
#include "sdk/net/PelJsonObject.h"

namespace Pellon {

namespace S = H5AudioStrings;

VivoH5Audio* VivoH5Audio::CreateInstance(IH5AudioLudraToJs* ludraToJs) { return CreateOn<VivoH5Audio>(ludraToJs); }

void VivoH5Audio::Awake() {
    H5AudioHostBackend::Awake();
    RegisterMessage("OnGetCacheSizeCallBack", [this](const std::string& json) { OnGetCacheSizeCallBack(json); });
}

void VivoH5Audio::GetCacheSizeAsync(std::function<void(std::int64_t)> complete) {
    auto handler = CallBackHandler::Make<GetCacheSizeResultHandler>(std::move(complete));
    PelJsonObject args;
    args.Set(S::call_back_id, handler->GetCallBackID());
    _ludraToJs->JS_CallMethod(S::GET_CACHE_SIZE, args.ToJson());
}

void VivoH5Audio::OnGetCacheSizeCallBack(const std::string& json) {
    std::int64_t id = 0;
    std::int64_t size = 0;
    // Both numbers are read before any handler runs, so an answer with a missing or unreadable
    // member is logged and calls nobody.
    try {
        const PelJsonObject answer = PelJsonObject::FromJson(json);
        const Json* idMember = answer.Find(S::call_back_id);
        const Json* sizeMember = answer.Find(S::size);
        if (!idMember || !sizeMember) throw std::invalid_argument("missing call_back_id or size");
        id = Extension::ToPelLong(*idMember);
        size = Extension::ToPelLong(*sizeMember);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("OnGetCacheSizeCallBack: unreadable answer (") + e.what() + "): " + json);
        return;
    }
    CallBackHandler::Run(id, GetCacheSizeResultHandler::ResultData{size});
}

}  // namespace Pellon

#include "sdk/pad/PadEventHandler.h"

#include <algorithm>
#include <charconv>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/routines/Routines.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "sdk/core/PellonSdk.h"

namespace Pellon {

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Values left bare by the conversion ({"packName":pack_a}) in quotes, so the store's map text reads.
std::string QuoteBareValues(const std::string& json) {
    static const std::regex bare(R"re(:\s*([A-Za-z_][\w.\-]*)\s*(?=[,}\]]))re");
    std::string out;
    auto begin = std::sregex_iterator(json.begin(), json.end(), bare);
    std::size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const std::string word = (*it)[1].str();
        if (word == "true" || word == "false" || word == "null") continue;
        out.append(json, last, static_cast<std::size_t>(it->position()) - last);
        out += ":\"" + word + "\"";
        last = static_cast<std::size_t>(it->position() + it->length());
    }
    out.append(json, last, std::string::npos);
    return out;
}

// The "packName" of an answer's data, or nothing when the data reads as no object with that key.
std::optional<std::string> ReadPackName(const std::string& converted) {
    for (const std::string& candidate : {converted, QuoteBareValues(converted)}) {
        const nlohmann::json parsed = nlohmann::json::parse(candidate, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) continue;
        const auto it = parsed.find("packName");
        if (it == parsed.end()) return std::nullopt;
        return it->is_string() ? it->get<std::string>() : it->dump();
    }
    return std::nullopt;
}

}  // namespace

void PadEventHandler::RegisterTypes() {
    engine::RegisterComponent<PadEventHandler>("PadEventHandler");
    engine::RegisterDataAsset<PadBundleGroupSort>("PadBundleGroupSort")
        .Field("padLoadNameList", &PadBundleGroupSort::padLoadNameList);
}

float PadEventHandler::NowMillis() { return static_cast<float>(engine::Time::realtimeSinceStartupAsDouble() * 1000.0); }

void PadEventHandler::Start() { engine::StartRoutine(engine::Ref<engine::Component>(this), FirstFrame()); }

engine::Routine PadEventHandler::FirstFrame() {
    started_ = false;
    lastRadTime = NowMillis();
    failPadNameList.clear();
    padBundleNameQueue.clear();
    int needed = 0;

    engine::AssetHandle load = engine::AssetStore::LoadAsync<PadBundleGroupSort>(kListKey);
    std::shared_ptr<engine::AsyncOperation> waitLoad = load.operation();
    co_await waitLoad;
    padBundleGroupSort = load.Result<PadBundleGroupSort>();
    if (!padBundleGroupSort) engine::Log::Warning("PAD下载=> no pack list '" + std::string(kListKey) + "': " + load.error());

    if (padBundleGroupSort) {
        PellonSdk* sdk = PellonSdk::Instance();
        for (const std::string& name : padBundleGroupSort->padLoadNameList) {
            if (sdk->GetAssetPath(name).empty()) {
                padBundleNameQueue.push_back(name);
                ++needed;
            }
        }
    }
    isAllPadDone = needed == 0;
    started_ = true;
    Statup();
}

void PadEventHandler::Statup() {
    if (padBundleNameQueue.empty()) return;
    std::string name = padBundleNameQueue.front();
    padBundleNameQueue.pop_front();
    Request(name);
}

void PadEventHandler::Request(const std::string& packName) {
    currentRequestPadBundleName = packName;
    // Each pack gets its full waiting time: counted from the period's start alone, a pack asked
    // for just before the period ends would be given up at once.
    lastRadTime = NowMillis();
    engine::Ref<engine::Component> self(this);
    inRequest_ = true;
    PellonSdk::Instance()->RequestAssetDelivery(packName, [self](const std::string& code, const std::string& data) {
        if (auto* handler = static_cast<PadEventHandler*>(self.Get())) handler->OnCompeteCd(code, data);
    });
    inRequest_ = false;
}

void PadEventHandler::OnCompeteCd(const std::string& code, const std::string& data) {
    engine::Log::Info("PAD下载=> code:" + code + ",data:" + data);
    if (const std::optional<std::string> packName = ReadPackName(ConvertToJson(data))) {
        engine::Log::Info("PAD下载=> packName:" + *packName);
        if (std::find(failPadNameList.begin(), failPadNameList.end(), *packName) != failPadNameList.end()) {
            engine::Log::Info("PAD下载=> packName:" + *packName + "  下载超时!!");
            return;
        }
    } else if (!code.empty() || !data.empty()) {
        engine::Log::Error("PAD下载=> data key 'packName' not found");
    }  // else the answer of a channel without a store: nothing to read, nothing is wrong

    if (!code.empty()) {
        int status = 0;
        const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), status);
        if (error != std::errc() || end != code.data() + code.size())
            engine::Log::Error("PAD下载=> unreadable code '" + code + "' for " + currentRequestPadBundleName);
        else if (status != kStatusCompleted)
            FailCompeteAgainEnQueue();
    }

    if (inRequest_)
        requestNextPending_ = true;
    else
        RequestNextPadAssetBySort();
}

std::string PadEventHandler::ConvertToJson(const std::string& data) {
    std::string text = ReplaceAll(data, "=", ":");
    text = ReplaceAll(text, ", ", ",");
    text = ReplaceAll(text, "}{", "},{");
    static const std::regex key(R"((\w+):)");
    return std::regex_replace(text, key, "\"$1\":");
}

void PadEventHandler::FailCompeteAgainEnQueue() {
    if (!currentRequestPadBundleName.empty()) padBundleNameQueue.push_back(currentRequestPadBundleName);
}

void PadEventHandler::RequestNextPadAssetBySort() {
    requestNextPending_ = false;
    if (padBundleNameQueue.empty()) {
        isAllPadDone = true;
        return;
    }
    std::string name = padBundleNameQueue.front();
    padBundleNameQueue.pop_front();
    Request(name);
}

void PadEventHandler::Update() {
    if (!started_ || isAllPadDone) return;
    if (requestNextPending_) RequestNextPadAssetBySort();
    if (!isAllPadDone) CheckPadTimeOut();
}

void PadEventHandler::CheckPadTimeOut() {
    const float now = NowMillis();
    if (now - lastRadTime >= WaitForLoadMaxMillisecond) {
        failPadNameList.push_back(currentRequestPadBundleName);
        RequestNextPadAssetBySort();
        lastRadTime = now;
    }
}

}  // namespace Pellon

#pragma once
// Makes sure every asset pack of the authored list is on the device: from its first frame on it
// asks the SDK for each missing pack, one at a time in list order. A pack answered with a status
// other than "completed" (4) goes back to the end of the queue; a pack that does not answer within
// the time-out is given up (its late answer is only logged) and the next one is requested. Every
// request starts its own time-out period.
// An empty code (the default channel's answer) moves on without re-queueing; a code that is no
// decimal number is logged and moves on likewise. An answer given inside the request call itself
// is handled at once, but the next request then waits for the next frame, so a channel that
// answers "failed" at once cannot recurse without end. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "sdk/pad/PadBundleGroupSort.h"

namespace Pellon {

class PadEventHandler : public engine::Component {
public:
    static constexpr float WaitForLoadMaxMillisecond = 5000.0f;
    static constexpr const char* kListKey = "ScriptObjectAssets/PadBundleGroupSort.asset";
    static constexpr int kStatusCompleted = 4;

    // Content names "PadEventHandler" and "PadBundleGroupSort". Idempotent.
    static void RegisterTypes();

    void Start() override;
    void Update() override;

    void Statup();
    void OnCompeteCd(const std::string& code, const std::string& data);
    static std::string ConvertToJson(const std::string& data);
    void FailCompeteAgainEnQueue();
    void RequestNextPadAssetBySort();
    void CheckPadTimeOut();

    std::shared_ptr<PadBundleGroupSort> padBundleGroupSort;
    static inline std::deque<std::string> padBundleNameQueue;
    std::vector<std::string> failPadNameList;
    std::string currentRequestPadBundleName;
    float lastRadTime = 0.0f;
    bool isAllPadDone = false;

    // Whether the first-frame routine has built the queue (requests and time-outs start then).
    bool IsStarted() const { return started_; }

private:
    engine::Routine FirstFrame();
    void Request(const std::string& packName);
    static float NowMillis();

    bool started_ = false;
    bool inRequest_ = false;
    bool requestNextPending_ = false;
};

}  // namespace Pellon

/*
 * Holds the state that the log and the player data reach through static calls: the current root,
 * the main thread's identity and the error-report metadata. A derived root supplies the statistics
 * object and the sending of reports through virtual methods. Metadata is gathered by key on the
 * main thread, then copied with the stack trace into each report. Most static methods look the
 * root up at the time of the call, so they also work before one exists, with a reduced result.
 */
#include "app/MainBase.h"

#include <cmath>
#include <sstream>

#include "app/Log.h"
#include "app/RuntimeStatisticsBase.h"
#include "app/Tools.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/db/AccountData.h"

namespace Varnel {

engine::Ref<MainBase> MainBase::_instance;
bool MainBase::quitting = false;
std::int32_t MainBase::unscaledDeltaTimeMillis = 0;
std::shared_ptr<Varnel::Database::AccountData> MainBase::account;
// Static initialisation runs on the thread that starts the program; start-up and resume record it again.
std::thread::id MainBase::ludraMainThread = std::this_thread::get_id();
// Atomic because RootExists may be asked from other threads.
std::atomic<int> MainBase::rootCount_{0};

MainBase::MainBase() = default;

MainBase::~MainBase() {
    // Covers a root destroyed without OnDestroy; counted_ keeps the same root from being
    // subtracted twice.
    if (counted_) rootCount_.fetch_sub(1);
}

void MainBase::Awake() {
    _instance = this;
    // A repeated Awake must not count the same root again.
    if (!counted_) {
        counted_ = true;
        rootCount_.fetch_add(1);
    }
    // Called here and not in the constructor, where a virtual call would not reach the derived
    // class's override.
    RuntimeStatisticsBaseValues = CreateRuntimeStatistics();
}

void MainBase::OnDestroy() {
    if (counted_) {
        counted_ = false;
        rootCount_.fetch_sub(1);
    }
}

Brivo::UserData* MainBase::UserDataInstance() {
    Brivo::DataHandler* handler = Brivo::DataHandler::instance.Get();
    return handler ? handler->getUserData() : nullptr;
}

bool MainBase::IsLudraMainThread() { return std::this_thread::get_id() == ludraMainThread; }

void MainBase::CallOnMainThread(std::function<void()> callback) { engine::Loop::CallOnMainThread(std::move(callback)); }

std::int32_t MainBase::SecondsSinceEpoch() { return Tools::getSecondsSinceEpoch(); }
std::int32_t MainBase::SecondsSinceEpochNow() { return Tools::getSecondsSinceEpochNow(); }

// Takes the culture from the LANG variable without its encoding: "de_DE.UTF-8" becomes "de_DE". An
// unset or empty variable gives "en_US".
void MainBase::GetCurrentCultureString() {
    const char* lang = std::getenv("LANG");
    std::string culture = lang ? lang : "";
    if (auto dot = culture.find('.'); dot != std::string::npos) culture.resize(dot);
    currentCulture = culture.empty() ? "en_US" : culture;
}

void MainBase::initIronSource(const std::string&) {}

std::unique_ptr<RuntimeStatisticsBase> MainBase::CreateRuntimeStatistics() {
    return std::make_unique<RuntimeStatisticsBase>();
}

void MainBase::SetCustomMetadata(std::string&) {}

// Installs the function that refreshes the metadata. It captures nothing and looks up the root on
// each run, so it keeps working when the root is replaced.
void MainBase::SetCustomMetadataCallback() {
    static const Log::DSetCustomMetadata callback = [] {
        std::string loadings;
        MainBase* root = _instance.Get();
        // The derived root writes its part first; the general flags are appended after it.
        if (root) root->SetCustomMetadata(loadings);
        if (root) {
            const int state = root->RuntimeStatisticsBaseValues
                                  ? static_cast<int>(root->RuntimeStatisticsBaseValues->GameState)
                                  : 0;
            loadings.append("mL").append(root->menuIsLoading ? "1" : "0").append(" gs");
            loadings.append(std::to_string(state)).append(" ");
        }
        // For a root that adds "ad1 ", with no menu loading, state 2 and culture en_US, the entry
        // reads "ad1 mL0 gs2 q0 cu-en_US".
        loadings.append("q").append(quitting ? "1" : "0");
        if (root) loadings.append(" cu-").append(root->currentCulture);
        SetErrorLogMetaData("loading", loadings);
    };
    Log::CallbackSetCustomMetadata = callback;
}

void MainBase::SetErrorLogMetaData(const std::string& key, const std::string& value) {
    MainBase* root = _instance.Get();
    if (!root || !IsLudraMainThread()) return;  // the store is main-thread state
    // An existing key is overwritten in place, which keeps the entries in the order of their first
    // setting; a new key goes to the end.
    for (auto& [k, v] : root->errorReportingMetaDatas) {
        if (k == key) {
            v = value;
            return;
        }
    }
    root->errorReportingMetaDatas.emplace_back(key, value);
}

std::string MainBase::GetErrorReportingMetaDatasString() {
    MainBase* root = _instance.Get();
    if (!root) return "main null";
    std::string out;
    for (const auto& [k, v] : root->errorReportingMetaDatas) {
        if (!out.empty()) out += "\n";
        out += k + ": " + v;
    }
    return out;
}

// Drops the first skipFrames lines of the current trace; a skip beyond its length gives an empty
// string.
std::string MainBase::GetStackTraceString(int skipFrames) {
    std::istringstream lines(engine::Log::CurrentStackTrace());
    std::string line, out;
    for (int i = 0; std::getline(lines, line); ++i)
        if (i >= skipFrames) out += line + "\n";
    return out;
}

void MainBase::SendErrorMessageToServer(const std::string& message, std::string stackTraceString, int skipFrames) {
    // One more line is skipped for the call level this method adds; a trace handed in by the
    // caller is used uncut.
    if (stackTraceString.empty()) stackTraceString = GetStackTraceString(skipFrames + 1);
    // 0 stands for a report without a stack trace, which is why a hash that comes out as 0 is
    // changed to 1. The cast to a signed type means ids can be negative.
    std::int32_t problemId = 0;
    if (!stackTraceString.empty()) {
        std::uint32_t hash = 2166136261u;  // FNV-1a: equal stacks give equal ids
        for (unsigned char c : stackTraceString) hash = (hash ^ c) * 16777619u;
        problemId = hash == 0 ? 1 : static_cast<std::int32_t>(hash);
    }
    // Parallel lists: the value at an index belongs to the name at the same index, so both must
    // grow together.
    std::vector<std::string> names, strings;
    MainBase* root = _instance.Get();
    if (root) {
        for (const auto& [k, v] : root->errorReportingMetaDatas) {
            names.push_back(k);
            strings.push_back(v);
        }
    }
    names.push_back("frame");
    strings.push_back(std::to_string(Log::FrameCount.load()));
    // The derived root does the sending; with no root the gathered report goes nowhere.
    if (root) root->SendErrorMessageToServerImpl(problemId, message, stackTraceString, names, strings);
}

}  // namespace Varnel

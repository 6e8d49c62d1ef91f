/*
 * Runs a queue of seven steps from Update, one call per frame, until the restart is over. Start
 * fills listMethods in the order the steps depend on; Update calls the front step with countCalls
 * and drops it once it returns true. A step that has to wait returns false and tells from the
 * count how far it has come. The objects in listDisableDestroy are switched off by one step and
 * destroyed by a later one.
 */
#include "app/root/ApplicationReload.h"

#include <string>

#include "app/loading/LoadingBase.h"
#include "core/loc/Loc.h"
#include "core/logging/Log.h"
#include "app/root/MainBase.h"
#include "core/tools/Tools.h"
#include "engine/render/Camera.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "playerdata/db/Database.h"
#include "scenes/cameras/CameraController.h"

namespace Varnel {

engine::Ref<ApplicationReload> ApplicationReload::instance;

namespace {
// The binary's first scene, which holds the start-up loader.
constexpr const char* kFirstSceneKey = "Scenes/Boot.scene";
}  // namespace

void ApplicationReload::Awake() {
    if (instance) {
        Log::WriteError("multiple instances of ApplicationReload");
        // Makes Start return before it fills listMethods, and with an empty list Update does
        // nothing, so a refused duplicate never runs a step.
        refused_ = true;
        engine::SceneObject::Destroy(gameObject());
        setEnabled(false);
        return;
    }
    instance = this;
    listMethods.reserve(3);
    listDisableDestroy.reserve(10);
    engine::SceneObject::DontDestroyOnLoad(gameObject());
}

void ApplicationReload::Start() {
    if (refused_) return;
    // The order matters: the network step times its wait with the frame time the root refreshes,
    // so it comes before the root is disabled, and the objects are disabled and destroyed before
    // the scene is loaded.
    listMethods.emplace_back([this](std::int32_t c) { return reload_waitLoadingClosed(c); });
    listMethods.emplace_back([this](std::int32_t c) { return reload_closeNetwork(c); });
    listMethods.emplace_back([this](std::int32_t c) { return reload_disableObjects(c); });
    listMethods.emplace_back([this](std::int32_t c) { return reload_closeUI(c); });
    listMethods.emplace_back([this](std::int32_t c) { return reload_destroyObjects(c); });
    listMethods.emplace_back([this](std::int32_t c) { return reload_loadScene(c); });
    listMethods.emplace_back([this](std::int32_t c) { return reload_finish(c); });
    if (MainBase* root = MainBase::_instance.Get()) listDisableDestroy.emplace_back(root->gameObject());
}

void ApplicationReload::Update() {
    if (listMethods.empty()) return;
    // The step may replace the list (the last one destroys this component), so call a copy.
    const ReloadMethod step = listMethods.front();
    // A step sees 0 on its first call, then 1, 2 and so on; the counter goes back to 0 for the
    // step after it.
    if (step(countCalls)) {
        if (!listMethods.empty()) listMethods.erase(listMethods.begin());
        countCalls = 0;
    } else {
        countCalls += 1;
    }
}

void ApplicationReload::OnDestroy() {
    // A refused duplicate must not clear the entry of the instance that is running.
    if (instance.Get() == this) instance.Reset();
}

void ApplicationReload::pingFinished(std::int64_t ticks) {
    // An answer that comes after the timeout no longer matches, since ticksWaitPing is then 0, and
    // is just logged.
    if (ticks == ticksWaitPing) {
        ticksWaitPing = 0;
        return;
    }
    Log::WriteError("wrong ping ticks received " + std::to_string(ticks) + " wanted " + std::to_string(ticksWaitPing));
}

bool ApplicationReload::reload_waitLoadingClosed(std::int32_t) { return !LoadingBase::_instance; }

bool ApplicationReload::reload_closeNetwork(std::int32_t count) {
    if (count == 0) {
        ticksWaitPing = Tools::getTicks();
        timeWaitingPing = 0;
        return false;
    }
    if (ticksWaitPing != 0) {
        timeWaitingPing += MainBase::unscaledDeltaTime;
        if (timeWaitingPing >= kPingTimeoutSeconds) {
            Log::WriteError("application reload. Timeout while waiting for ping " + std::to_string(ticksWaitPing));
            ticksWaitPing = 0;
        }
        // Update adds 1 after this, so the count stays at 2 while waiting. Once ticksWaitPing is
        // 0, the call with 2 still returns false and the one with 3 ends the step.
        countCalls = 1;
        return false;
    }
    return count > 2;
}

bool ApplicationReload::reload_disableObjects(std::int32_t count) {
    Database::Database* database = Database::Database::instance.Get();
    if (count == 0) {
        // Taken out of its parent first, so that switching off a listed object above it does not
        // switch off the database while its jobs still run.
        if (database) database->transform()->SetParent(nullptr, true);
        for (const auto& object : listDisableDestroy)
            if (engine::SceneObject* o = object.Get()) o->SetActive(false);
        if (Brivo::CameraController* cameras = Brivo::CameraController::Instance()) {
            cameras->setEnabled(false);
            engine::StopAllRoutines(cameras);
            if (engine::Camera* camera = cameras->mainCamera.Get()) {
                camera->backgroundColor = engine::Color{0, 0, 0, 0};
                camera->rect = engine::Rect{0, 0, 1, 1};
            }
        }
        return false;
    }
    if (!database) return true;
    // Tried again each frame until the jobs are done; the database is shut down after that and not
    // before.
    if (!database->allJobsDone()) return false;
    if (database->gameObject()->activeSelf()) {
        database->gameObject()->SetActive(false);
        engine::SceneObject::Destroy(database->gameObject());
        database->OnApplicationQuit();
    }
    return true;
}

bool ApplicationReload::reload_closeUI(std::int32_t) { return true; }

bool ApplicationReload::reload_destroyObjects(std::int32_t) {
    for (const auto& object : listDisableDestroy)
        if (engine::SceneObject* o = object.Get()) engine::SceneObject::Destroy(o);
    Loc::instance.reset();
    return true;
}

bool ApplicationReload::reload_loadScene(std::int32_t) {
    engine::SceneManager::LoadScene(kFirstSceneKey);
    return true;
}

bool ApplicationReload::reload_finish(std::int32_t count) {
    // The calls with 0, 1 and 2 wait, so this object goes on the fourth call after the load was
    // asked for.
    if (count < 3) return false;
    engine::SceneObject::Destroy(gameObject());
    // Cleared here without waiting for OnDestroy, so that Awake does not refuse the next
    // ApplicationReload.
    instance.Reset();
    return true;
}

}  // namespace Varnel

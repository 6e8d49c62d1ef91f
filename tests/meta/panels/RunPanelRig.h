#pragma once
// The run's panels on their real templates over the player facade's rig (a still runner that
// records "continued" and "ended", the level manager, the run statistics, the player data and the
// archive), on a fixed 1/60 s clock, with a channel the test answers: it keeps the last video's and
// the last interstitial's callbacks so a test can deliver them when and as often as it likes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "meta/ads/AdManager.h"
#include "meta/abtest/ABTest.h"
#include "meta/ui/UIBinding.h"
#include "meta/ui/UIPanelType.h"
#include "meta/widgets/RegisterMetaWidgets.h"
#include "sdk/channels/BaseSdk.h"
#include "sdk/config/AppConfigAsset.h"
#include "sdk/core/PellonSdk.h"
#include "tests/runner/FacadeRig.h"
#include "ui/UIFramework.h"
#include "ui/UIManagerExtensions.h"
#include "ui/UIManger.h"

namespace paneltest {

class AnsweringSdk : public Pellon::BaseSdk {
public:
    static inline AnsweringSdk* last = nullptr;
    AnsweringSdk() { last = this; }
    ~AnsweringSdk() override {
        if (last == this) last = nullptr;
    }

    void OnCreate() override {}
    void InitSdk(Pellon::Action success, Pellon::Action) override { Pellon::Call(success); }
    bool HasVideo() override { return hasVideo; }
    void ShowVideo(const std::string& scene, Pellon::Action success, Pellon::Action fail) override {
        calls.push_back("ShowVideo " + scene);
        videoSuccess = std::move(success);
        videoFail = std::move(fail);
    }
    bool HasInters() override { return hasInters; }
    void ShowInters(const std::string& scene, Pellon::Action onClose) override {
        calls.push_back("ShowInters " + scene);
        intersClose = std::move(onClose);
    }
    void ShowBanner(Pellon::BannerType) override { calls.push_back("ShowBanner"); }

    bool hasVideo = true;
    bool hasInters = false;
    std::vector<std::string> calls;
    Pellon::Action videoSuccess;
    Pellon::Action videoFail;
    Pellon::Action intersClose;
};

class RunPanelRig : public facadetest::FacadeRig {
protected:
    void SetUp() override {
        FacadeRig::SetUp();
        MorvaneUI::RegisterUIFramework();
        MorvaneUI::RegisterUIContent();
        MorvaneUI::RegisterUIBinding();
        Brivo::RegisterMetaWidgets();
        engine::AssetStore::SetDeterministicFrames(2);
        Pellon::PellonSdk::SetInstanceNull();
        Pellon::PellonSdk::RegisterSdkTypes();
        engine::RegisterType<AnsweringSdk>("Pellon.VivoMiniSdk");
        Pellon::AppConfigAsset::Instance()->CHANNEL = Pellon::AppChannel::VivoMini;
        Pellon::PellonSdk::Instance();
        Brivo::AdManager::ResetForTests();
        Brivo::ABTest::ResetForTests();
        MorvaneUI::UIManger::Initialize();
    }
    void TearDown() override {
        Pellon::PellonSdk::SetInstanceNull();
        Brivo::AdManager::ResetForTests();
        Brivo::ABTest::ResetForTests();
        FacadeRig::TearDown();
    }

    static AnsweringSdk& Channel() { return *AnsweringSdk::last; }

    // Opens the panel by its type and runs frames until it shows (its package loads first).
    template <class T>
    T* Open(Brivo::UIPanelType type, std::any openData = {}) {
        Brivo::UIManagerExtensions::OpenPanel<T>(type, std::move(openData));
        for (int i = 0; i < 10 && !Visible<T>(); ++i) Frame();
        return MorvaneUI::UIManger::GetPanel<T>();
    }
    template <class T>
    static bool Visible() {
        T* panel = MorvaneUI::UIManger::GetPanel<T>();
        return panel && panel->IsVisible;
    }
    static void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick().Invoke();
    }
    // Seconds of game time until `done` holds, from now; -1 when it did not within `limit` s.
    static float SecondsUntil(const std::function<bool()>& done, float limit) {
        const float start = engine::Time::time();
        while (engine::Time::time() - start < limit) {
            if (done()) return engine::Time::time() - start;
            Frame();
        }
        return done() ? engine::Time::time() - start : -1.0f;
    }
};

}  // namespace paneltest

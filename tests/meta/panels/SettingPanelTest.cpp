// The settings on their real template: the stored volumes shown and applied at each show, a slider
// change reaching the audio at once and the archive, the vibration switch, the privacy options and
// the banner switch.
#include <string>

#include "DailyPanelKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/panels/SettingPanelMediator.h"
#include "meta/views/SettingPanel.h"

namespace {

using Brivo::ArchiveKit;
using Brivo::SettingPanelMediator;
using Brivo::UIPanelType;

// Works the panel's sliders, switch and buttons and compares what the widgets show, what the audio
// sources play at and what the archive has stored. A show is the moment the stored values reach
// the widgets and the audio, so tests write to the archive first and then call Show. Hide followed
// by Show proves that a value came from storage and was not just left over in a widget. The panel
// pointer from the first Show is used across such a reopen.
class SettingPanelTest : public dailykit::DailyPanelTest {
protected:
    // A failed expectation here does not stop the calling test, and the result may be null, so
    // callers that use the panel assert it first.
    SettingPanelMediator* Show() {
        SettingPanelMediator* panel = Open<SettingPanelMediator>(UIPanelType::SettingPanel);
        EXPECT_TRUE(panel && panel->IsVisible);
        return panel;
    }
    static void Hide() { MorvaneUI::UIManger::ClosePanel<SettingPanelMediator>(); }
    float MusicVolume() const { return audio->musicSource->volume; }
    // The first effect source stands for the effects volume. Without a source the result is -1,
    // which no expected volume equals, so the caller's comparison fails too instead of reading an
    // empty list.
    float EffectsVolume() const {
        EXPECT_FALSE(audio->effectSources.empty());
        return audio->effectSources.empty() ? -1.0f : audio->effectSources.front()->volume;
    }
};

TEST_F(SettingPanelTest, TheStoredVolumesAreShownAndAppliedAndStayAsStored) {
    ArchiveKit::SetBgmVolume(0.3f, true);
    ArchiveKit::SetSfxVolume(0.8f, true);
    SettingPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    const MorvaneUIExport::SettingPanel& v = *panel->View();
    EXPECT_EQ(v.TxtMusicVolume->text(), "30");
    EXPECT_EQ(v.TxtSoundVolume->text(), "80");
    EXPECT_FLOAT_EQ(v.SliderMusicVolume->value(), 0.3f);
    EXPECT_FLOAT_EQ(v.SliderSoundVolume->value(), 0.8f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.3f) << "showing applies the stored volume";
    EXPECT_FLOAT_EQ(EffectsVolume(), 0.8f);
    // Read again after the show, to catch a show that changes the stored volumes while it fills
    // the sliders.
    EXPECT_FLOAT_EQ(ArchiveKit::BgmVolume(), 0.3f);
    EXPECT_FLOAT_EQ(ArchiveKit::SfxVolume(), 0.8f);
    const nlohmann::json stored = Stored();
    EXPECT_FLOAT_EQ(stored["BgmVolume"].get<float>(), 0.3f);
    EXPECT_FLOAT_EQ(stored["SfxVolume"].get<float>(), 0.8f);
}

TEST_F(SettingPanelTest, TheVolumeTextIsTheWholePercentageCutTowardsZero) {
    const struct {
        float volume;
        // 0.999 is the telling case: 99.9 is cut to 99, where rounding would give 100.
        const char* text;
    } cases[] = {{0.0f, "0"}, {0.5f, "50"}, {0.999f, "99"}, {0.3f, "30"}, {1.0f, "100"}};
    SettingPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        // setValue notifies the panel, unlike SetValueWithoutNotify, and the text has to be right
        // without a frame in between.
        panel->View()->SliderSoundVolume->setValue(c.volume);
        EXPECT_EQ(panel->View()->TxtSoundVolume->text(), c.text);
    }
}

TEST_F(SettingPanelTest, ASliderChangeReachesTheAudioAtOnceAndIsSaved) {
    SettingPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f) << "a fresh archive plays at full volume";

    panel->View()->SliderMusicVolume->setValue(0.0f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f) << "muted in the same call, not at a later frame";
    EXPECT_EQ(panel->View()->TxtMusicVolume->text(), "0");
    EXPECT_FLOAT_EQ(EffectsVolume(), 1.0f) << "the effects keep theirs";
    EXPECT_FLOAT_EQ(Stored()["BgmVolume"].get<float>(), 0.0f);

    panel->View()->SliderSoundVolume->setValue(0.25f);
    EXPECT_FLOAT_EQ(EffectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Stored()["SfxVolume"].get<float>(), 0.25f);

    // The next show brings the stored values back to the sliders.
    Hide();
    // Moves the slider away without telling the panel, so the archive still holds 0. Without this
    // step the slider would already stand at 0 and the next show would prove nothing.
    panel->View()->SliderMusicVolume->SetValueWithoutNotify(1.0f);
    Show();
    EXPECT_FLOAT_EQ(panel->View()->SliderMusicVolume->value(), 0.0f);
    EXPECT_EQ(panel->View()->TxtMusicVolume->text(), "0");
}

TEST_F(SettingPanelTest, TwoPressesOfTheVibrationSwitchRestoreItAndSaveEachTime) {
    SettingPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    const MorvaneUIExport::SettingPanel& v = *panel->View();
    // The presses below are checked as on, off, on, so a different start would turn every later
    // expectation round.
    ASSERT_TRUE(ArchiveKit::IsShake()) << "on by default";
    EXPECT_TRUE(Active(v.ImgSwitchOn));
    EXPECT_FALSE(Active(v.ImgSwitchOff));

    Press(v.BtnVibrationSwitch.Get());
    EXPECT_FALSE(ArchiveKit::IsShake());
    EXPECT_FALSE(Active(v.ImgSwitchOn));
    EXPECT_TRUE(Active(v.ImgSwitchOff));
    EXPECT_EQ(Stored()["IsShake"], false);

    Press(v.BtnVibrationSwitch.Get());
    EXPECT_TRUE(ArchiveKit::IsShake());
    EXPECT_TRUE(Active(v.ImgSwitchOn));
    EXPECT_FALSE(Active(v.ImgSwitchOff));
    EXPECT_EQ(Stored()["IsShake"], true);

    // A stored "off" is what the next show draws.
    ArchiveKit::SetShake(false, true);
    // The archive was changed behind the panel's back, and the last press left the images at "on".
    // The reopen has to redraw them from the stored value.
    Hide();
    Show();
    EXPECT_FALSE(Active(v.ImgSwitchOn));
    EXPECT_TRUE(Active(v.ImgSwitchOff));
}

TEST_F(SettingPanelTest, TheBannerShowsOnlyWhenItsSwitchIsOneAndStaysAfterTheClose) {
    for (const char* value : {"0", "", "true", "1"}) {
        SCOPED_TRACE(std::string("rc_showbanner \"") + value + "\"");
        // The switch is set before the show because showing is what asks for the banner. Clearing
        // the calls next makes the counts below belong to this value alone.
        Brivo::ABTest::rc_showbanner = value;
        Channel().calls.clear();
        Show();
        Hide();
        // The text must be exactly "1"; "true" counts as off.
        const bool shown = std::string(value) == "1";
        EXPECT_EQ(Channel().Count("ShowBanner"), shown ? 1 : 0);
        // Checked after Hide, so for "1" it means that closing the panel leaves the banner up.
        EXPECT_EQ(Channel().Count("HideBanner"), 0);
    }
}

TEST_F(SettingPanelTest, ThePrivacyButtonOpensTheChannelsPrivacyOptionsAndCloseCloses) {
    SettingPanelMediator* panel = Show();
    ASSERT_NE(panel, nullptr);
    Press(panel->View()->BtnPrivacyPolicy.Get());
    EXPECT_EQ(Channel().Count("ShowPrivacy"), 1);
    EXPECT_TRUE(panel->IsVisible);
    Press(panel->View()->BtnClose.Get());
    // The panel is read after its close: closing hides it, and the object is still there to ask.
    EXPECT_FALSE(panel->IsVisible);
}

}  // namespace

// The build configuration, its settings, the channel ids and the overseas check.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/ContentCheck.h"
#include "engine/platform/Files.h"
#include "sdk/config/AppConfig.h"
#include "sdk/config/CommonTool.h"
#include "sdk/config/DorvChannels.h"
#include "sdk/config/SecretMask.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Pellon;

// Checks how configuration values are found: from the content folder's assets, from settings
// outside the assets, or from fixed answers for a channel. UseContent writes an asset into a
// temporary folder and makes that folder the content root, so a test can supply, omit or later add
// an asset. Settings files go into the fixture's data folder instead. Several tests depend on when
// a value is first read, so the content root and the log recorder are put in place before the
// first getter runs.
class BuildConfigTest : public sdktest::SdkTest {
protected:
    // A content folder of the test's own.
    void UseContent(const std::string& key, const std::string& text) {
        // Keys may contain subfolders, so the parent directories are created first.
        const std::string path = content_ / key;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(engine::Files::WriteAllText(path, text).ok);
        // Repeated calls use the same folder, so assets written earlier stay available beside the
        // new one.
        engine::AssetStore::SetContentRoot(content_.path());
    }
    testing_support::TempFolder content_;
};

TEST_F(BuildConfigTest, TheShippedConfigurationLoadsAndBindsTheDemoChannel) {
    // An empty text means the check found nothing to report.
    EXPECT_EQ(engine::ContentCheck::CheckFile(AppConfigAsset::kContentKey), "");
    EXPECT_EQ(static_cast<int>(AppConfig::CHANNEL()), 0);
    EXPECT_EQ(AppConfig::VERSION(), "1.0.0");
    EXPECT_EQ(AppConfig::BUILD_TYPE(), BuildType::Release);
    EXPECT_EQ(PellonSdk::Instance()->GetVersionCode(), "1.0.0.230830_unknown_release");
}

TEST_F(BuildConfigTest, AMissingConfigurationGivesAFreshOneWithOneError) {
    // The folder is still empty, so the asset cannot be found.
    engine::AssetStore::SetContentRoot(content_.path());
    // Must exist before the first getter, because that call attempts the load and logs the error.
    sdktest::LogRecorder log;
    EXPECT_EQ(AppConfig::CHANNEL(), AppChannel::Qol);
    EXPECT_EQ(AppConfig::VERSION(), "1.0.0");
    EXPECT_EQ(AppConfig::BUILD_DATE_TIME(), "230830");
    EXPECT_EQ(AppConfig::BYTE_DANCE_ANDROID_CHANNEL_ID(), -1);
    EXPECT_TRUE(AppConfig::KUAISHOU_GE_IS_ON());
    // Five getters ran above, so a count of one shows that the failed load is not repeated for
    // each of them.
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& l) { return l.text.find("PellonLudraTool_AppConfig") != std::string::npos; }),
              1);
}

TEST_F(BuildConfigTest, TokensAndKeysComeFromSettingsAndAnyLeftInTheAssetIsIgnoredUnshown) {
    // Puts a token into the asset beside an ordinary id. The id must be used; the token must be
    // ignored, with a warning that gives the field's name but not its value.
    UseContent(AppConfigAsset::kContentKey,
               R"({"$type":"AppConfigAsset","CHANNEL":6,"BYTE_DANCE_GE_ACCESS_TOKEN":"leaked-123","KUAISHOU_APP_ID":"ks-app"})");
    sdktest::LogRecorder log;
    EXPECT_EQ(AppConfig::KUAISHOU_APP_ID(), "ks-app");
    EXPECT_EQ(AppConfig::BYTE_DANCE_GE_ACCESS_TOKEN(), "");
    EXPECT_TRUE(log.Contains("BYTE_DANCE_GE_ACCESS_TOKEN is set in the build configuration asset"));
    EXPECT_FALSE(log.Contains("leaked-123"));

    // Process value, then environment, then the data folder's file.
    ASSERT_TRUE(engine::Files::WriteAllText(data_ / SdkSettings::kFileName,
                                            R"({"PELLON_BYTE_DANCE_GE_ACCESS_TOKEN":"from-file","PELLON_BYTE_DANCE_GE_AES_KEY":"k-file","PELLON_KUAISHOU_GE_ACCESS_TOKEN":7})")
                    .ok);
    // The same getter returned an empty text before the file was written, so that earlier miss was
    // not remembered.
    EXPECT_EQ(AppConfig::BYTE_DANCE_GE_ACCESS_TOKEN(), "from-file");
    EXPECT_EQ(AppConfig::KUAISHOU_GE_ACCESS_TOKEN(), "");  // only texts count
    // The AES key is now in the file and in the environment, and the environment wins. The Set
    // call below then overrides both, so the answers go from "k-env" to "k-set".
    setenv(SdkSettings::kByteDanceGeAesKey, "k-env", 1);
    EXPECT_EQ(AppConfig::BYTE_DANCE_GE_AES_KEY(), "k-env");
    SdkSettings::Set(SdkSettings::kByteDanceGeAesKey, "k-set");
    EXPECT_EQ(AppConfig::BYTE_DANCE_GE_AES_KEY(), "k-set");
    // The environment belongs to the whole process and would otherwise affect later tests.
    unsetenv(SdkSettings::kByteDanceGeAesKey);
}

TEST_F(BuildConfigTest, ABrokenSettingsFileIsReportedAndIgnored) {
    ASSERT_TRUE(engine::Files::WriteAllText(data_ / SdkSettings::kFileName, "{not json").ok);
    sdktest::LogRecorder log;
    // The caller's fallback is returned as if there were no file, and the log names the file at
    // fault.
    EXPECT_EQ(SdkSettings::Get(SdkSettings::kAppServer, "fallback"), "fallback");
    EXPECT_TRUE(log.Contains(SdkSettings::kFileName));
}

TEST_F(BuildConfigTest, ChannelIdsOfTheMiniGameChannels) {
    UseContent(DorvChannels::kContentKey, R"({"$type":"DorvChannels","ByteDanceChannelID":77,"VivoOXDChannelID":13})");
    UseContent(AppConfigAsset::kContentKey, R"({"$type":"AppConfigAsset","CHANNEL":8})");
    EXPECT_EQ(DorvChannels::GetChannelID(), 77);  // ByteDanceMiniGameIOS
    // These channels have no id of their own and answer -1 even though the asset is present.
    for (AppChannel c : {AppChannel::Test, AppChannel::SarvoGoogle, AppChannel::WeChat}) {
        SetChannel(c);
        EXPECT_EQ(DorvChannels::GetChannelID(), -1);
    }
    // The id is chosen by the channel at the time of the call, so the same asset now answers with
    // its other entry.
    SetChannel(AppChannel::Vivo_Oxd);
    EXPECT_EQ(DorvChannels::GetChannelID(), 13);
}

TEST_F(BuildConfigTest, AMissingChannelIdAssetAnswersMinusOneAndIsLookedForAgain) {
    UseContent(AppConfigAsset::kContentKey, R"({"$type":"AppConfigAsset","CHANNEL":5})");
    EXPECT_EQ(DorvChannels::GetChannelID(), -1);
    // Adding the asset after a failed lookup is enough; nothing has to be reset in between.
    UseContent(DorvChannels::kContentKey, R"({"$type":"DorvChannels","ByteDanceChannelID":41})");
    EXPECT_EQ(DorvChannels::GetChannelID(), 41);
}

// A separate type, so that it can be registered under a channel's class name.
class StoreNameSdk : public sdktest::RecordingSdk {};

TEST_F(BuildConfigTest, OverseasIsFixedByTheChannelOrAskedOfTheChannelBuildsStore) {
    SetChannel(AppChannel::SarvoGoogle);
    EXPECT_TRUE(CommonTool::IsSeaApp());
    EXPECT_FALSE(PellonSdk::HasInstance()) << "a fixed answer asks no channel";
    SetChannel(AppChannel::WeChat);
    EXPECT_FALSE(CommonTool::IsSeaApp());

    // Registered before Sdk() creates the instance, so that the Qol channel gets the recording
    // type, which the check on RecordingSdk::last confirms.
    engine::RegisterType<StoreNameSdk>("Pellon.QolSdk");
    SetChannel(AppChannel::Qol);
    Sdk();
    ASSERT_NE(sdktest::RecordingSdk::last, nullptr);
    EXPECT_FALSE(CommonTool::IsSeaApp());
    // Changing the name on the live instance changes the next answer, so the store is asked on
    // each call and not remembered.
    sdktest::RecordingSdk::last->channelName = ChannelName::HuaWei_Sea;
    EXPECT_TRUE(CommonTool::IsSeaApp());
}

// Masking reads the settings file of the data folder: the fixture's, not the user's.
class SecretMaskTest : public sdktest::SdkTest {};

TEST_F(SecretMaskTest, CredentialsAreMaskedAndOrdinaryNamesKept) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Names decide, not values: "access_token" and "aes_key" are masked while plain "Key" stays.
    // For Authorization the whole value goes, including the spaces in "Bearer x y". In a URL each
    // masked value ends at the next "&", so "level=3" survives.
    const Case cases[] = {
        {R"({"access_token":"abc","Key":"user_data","Version":3})", R"({"access_token":"***","Key":"user_data","Version":3})"},
        {R"(header:{"X-Token":"t1","Authorization":"Bearer x y","Accept":"*/*"})",
         R"(header:{"X-Token":"***","Authorization":"***","Accept":"*/*"})"},
        {"url:https://h/p?appKey=K1&sign=S2&level=3", "url:https://h/p?appKey=***&sign=***&level=3"},
        {R"({"aes_key":"k","password":"p","name":"小明"})", R"({"aes_key":"***","password":"***","name":"小明"})"},
        {"no secrets here", "no secrets here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(SecretMask::Mask(c.in), c.out);
    }
}

}  // namespace

// The versioned data-asset base, the feature switches, the general asset settings with their
// service values, and the character id mapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/FeatureOnOffAssetBase.h"
#include "core/config/GeneralAssetsSettings.h"
#include "core/config/OldNewConfigHelper.h"
#include "playerdata/tables/SerializedDataAsset.h"
#include "engine/assets/DataAssetRegistry.h"
#include "playerdata/codec/ByteData.h"
#include "tests/app/resources/support/AssetTestSupport.h"

namespace {

// A tuning asset with one value and hooks that record their calls.
class Tuning : public Varnel::SerializedDataAsset {
public:
    // The default of 10 is what the tests look for when a read should have changed nothing.
    std::int32_t speed = 10;
    std::int16_t version = 1;
    // 0x7FFF is 32767, the largest 16-bit signed value, so version 1 stays below it and copies are
    // read as text until a test lowers this to 1.
    std::int16_t binarySince = 0x7FFF;
    std::vector<std::string> calls;

    std::int16_t SerializedVersion() override { return version; }
    std::int16_t BinarySerializeSinceVersion() override { return binarySince; }
    // The returned token comes back as the argument of PostDeserialize. Recording "pre" here and
    // "post" there gives the tests both the order and the number of hook runs.
    std::any PreDeserialize() override {
        calls.push_back("pre");
        return std::string("state");
    }
    // std::any_cast throws std::bad_any_cast for any other type, so a recorded "post state" shows
    // that the value from PreDeserialize arrived unchanged.
    void PostDeserialize(std::any state) override { calls.push_back("post " + std::any_cast<std::string>(state)); }
};

// Reads one 32-bit value; reports the bytes it used.
class BinaryTuning : public Tuning {
public:
    // The reader takes the high byte first: {0, 0, 0, 7} gives 7. The position after the read is
    // copied to m_len and the reader's validity to m_valid, because the reader is gone once
    // Deserialize returns.
    void DeserializeBinaryImpl(Network::ByteData& reader, std::int32_t) override {
        speed = reader.readInt32();
        m_len = reader.m_pos;
        m_valid = reader.m_valid;
    }
};

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class DataAssets : public apptest::AssetTest {
protected:
    // BinaryTuning names Tuning as its base and Tuning names SerializedDataAsset, so text members
    // such as "Changed" reach the base class fields as well as "speed". The asset's own name is
    // set because the log lines checked below contain it.
    void SetUp() override {
        AssetTest::SetUp();
        engine::RegisterDataAsset<Tuning>("Tuning").Base<Varnel::SerializedDataAsset>().Field("speed", &Tuning::speed);
        engine::RegisterDataAsset<BinaryTuning>("BinaryTuning").Base<Tuning>();
        tuning.setName("Tuning");
    }
    Tuning tuning;
};

// The asset is at version 1 and the stored copy at version 2. Deserialize answers false, yet it
// still marks the asset as handled at run time, while the value and both hooks stay untouched.
TEST_F(DataAssets, AStoredCopyOfAnotherVersionChangesNothingAndRunsNoHook) {
    EXPECT_FALSE(tuning.Deserialize(2, Bytes(R"({"speed": 99})")));
    EXPECT_TRUE(tuning.RuntimeDeserialized);
    EXPECT_TRUE(tuning.RuntimeVersion);
    EXPECT_EQ(tuning.speed, 10);
    EXPECT_TRUE(tuning.calls.empty());
    // The version is taken as 16 bits: 65537 is version 1.
    EXPECT_TRUE(tuning.Deserialize(65537, Bytes(R"({"speed": 99})")));
    EXPECT_EQ(tuning.speed, 99);
}

// Version 1 is below binarySince (32767), so the bytes are parsed as JSON. The single "pre" and
// "post state" pair shows that each hook ran once, in that order.
TEST_F(DataAssets, AMatchingVersionBelowTheBinaryVersionIsReadAsTextBetweenTheHooks) {
    EXPECT_TRUE(tuning.Deserialize(1, Bytes(R"({"speed": 42, "Changed": 3})")));
    EXPECT_EQ(tuning.speed, 42);
    EXPECT_EQ(tuning.Changed, 3);
    EXPECT_TRUE(tuning.m_valid);
    EXPECT_EQ(tuning.calls, (std::vector<std::string>{"pre", "post state"}));
}

// The two inputs fail in different ways: the first is well-formed JSON with text where a number
// belongs, the second stops in the middle of an object. Both must answer false, clear m_valid and
// leave speed at its default.
TEST_F(DataAssets, BrokenTextIsReportedAndKeepsEveryValue) {
    for (const std::string text : {R"({"speed": "fast"})", R"({"speed": 5,)"}) {
        SCOPED_TRACE(text);
        // Clearing the log for each input makes the count of 1 below belong to that input alone.
        log.Clear();
        EXPECT_FALSE(tuning.Deserialize(1, Bytes(text)));
        EXPECT_EQ(tuning.speed, 10);
        EXPECT_FALSE(tuning.m_valid);
        EXPECT_EQ(log.Count("asset json deserialize fail Tuning message "), 1) << log.All();
    }
}

// Setting binarySince to 1 sends version 1 down the binary path, so the switch happens when the
// version reaches the limit, not one above it.
TEST_F(DataAssets, BinaryCopiesGoThroughTheSubclassReaderAndMustUseEveryByte) {
    BinaryTuning binary;
    binary.setName("BinaryTuning");
    binary.binarySince = 1;
    EXPECT_TRUE(binary.Deserialize(1, std::vector<std::uint8_t>{0, 0, 0, 7}));
    EXPECT_EQ(binary.speed, 7);
    EXPECT_EQ(log.Count("DeserializeBinary not all bytes used"), 0);
    EXPECT_EQ(binary.m_bd, nullptr) << "the reader is gone after the read";
    // One byte too many is reported but does not fail the read: readInt32 uses 4 of the 5 bytes,
    // the call still answers true and the log names both numbers.
    EXPECT_TRUE(binary.Deserialize(1, std::vector<std::uint8_t>{0, 0, 0, 8, 1}));
    EXPECT_EQ(log.Count("DeserializeBinary not all bytes used 4 needed 5"), 1);

    // Plain Tuning has no binary reader of its own, so the base class answers. Reading then fails
    // with a report that names the asset, and writing gives an empty buffer.
    tuning.binarySince = 1;
    EXPECT_FALSE(tuning.Deserialize(1, std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(log.Count("DeserializeBinary not implemented Tuning"), 1);
    EXPECT_TRUE(tuning.SerializeBinary().empty());
    EXPECT_EQ(log.Count("SeserializeBinary not implemented Tuning"), 1);
}

// Only speed is set here; RecordChanges and Changed come from the base class with their defaults,
// true and 0, so the form has to include inherited fields.
TEST_F(DataAssets, TheJsonFormHasOneMemberPerSerialisedField) {
    tuning.speed = 12;
    // parse and at both throw on bad text or an absent member, so either one fails the test even
    // without an expectation of its own.
    const auto json = nlohmann::json::parse(tuning.SerializeJson(false));
    EXPECT_EQ(json.at("speed"), 12);
    EXPECT_EQ(json.at("RecordChanges"), true);
    EXPECT_EQ(json.at("Changed"), 0);
}

TEST_F(DataAssets, FeatureSwitchesComeFromTheAssetWithTheirDefaultsForAbsentOnes) {
    // "$type" names the class to create. The JSON sets four members of different kinds (bool,
    // negative integer, fraction, text) and leaves out the others that are checked below.
    apptest::TempContent content{{"ScriptObjectAssets/Features.asset",
                                  R"({"$type": "FeatureOnOffAssetBase", "showTutorial": true, "CurrentTimeAddHours": -3,
                                      "SplashScreenExtraTime": 0.25, "force_language": "Japanese"})"}};
    engine::AssetStore::SetContentRoot(content.root());
    // kAssetPath has no extension. With ".asset" added it has to equal the key written into the
    // temporary content above, or the load finds nothing.
    auto features = engine::AssetStore::Load<Varnel::FeatureOnOffAssetBase>(
        std::string(Varnel::FeatureOnOffAssetBase::kAssetPath) + ".asset");
    ASSERT_TRUE(features) << log.All();
    EXPECT_TRUE(features->showTutorial);
    EXPECT_EQ(features->CurrentTimeAddHours, -3);
    EXPECT_FLOAT_EQ(features->SplashScreenExtraTime, 0.25f);
    EXPECT_EQ(features->force_language, "Japanese");
    // None of these four members is in the JSON, so they show the class defaults. Three are true
    // and one is false, so a reader that zeroed absent members would be noticed.
    EXPECT_TRUE(features->NativeTouchE7);
    EXPECT_TRUE(features->sendBuiltInErrorsToLudraCloudDiagnostics);
    EXPECT_TRUE(features->AutomationKillPlayerOnHit);
    EXPECT_FALSE(features->sendCustomErrorsToLudraCloudDiagnostics);
}

class ServiceSettings : public apptest::AssetTest {
protected:
    // One known member, officeTestServerLanIpEditor, is left out on purpose of the test below,
    // which expects it to be empty. The app id is a placeholder text and has to come through as it
    // stands.
    static constexpr const char* kServices = R"({"appsFlyerKey": "af-9f2c", "appsFlyerAppIdIos": "YOUR_APP_ID_HERE",
        "ironSourceKeyAndroid": "is-77d1", "officeTestServerDns": "qa.office.example", "officeTestServerLanIp": "10.1.2.3"})";
};

// Two sources meet in one object: the service values come from the entry under
// kServiceSettingsKey, the bundle paths from the asset's own JSON.
TEST_F(ServiceSettings, AdKeysAndTestServersComeFromTheSettingAndStayOutOfTheAssetsForm) {
    apptest::TempContent content{
        {Varnel::GeneralAssetsSettings::kServiceSettingsKey, kServices},
        {"ScriptObjectAssets/GeneralAssetsSettings.asset",
         R"({"$type": "GeneralAssetsSettings", "BundleResourcesPaths": ["bundleresources", "bundlescenes"]})"}};
    // The content root has to be set before the settings object is made, because its constructor
    // already reads the service values from there.
    engine::AssetStore::SetContentRoot(content.root());
    auto settings = engine::AssetStore::Load<Varnel::GeneralAssetsSettings>("ScriptObjectAssets/GeneralAssetsSettings.asset");
    ASSERT_TRUE(settings) << log.All();
    EXPECT_EQ(settings->appsFlyerKey, "af-9f2c");
    EXPECT_EQ(settings->appsFlyerAppIdIos, "YOUR_APP_ID_HERE");
    EXPECT_EQ(settings->ironSourceKeyAndroid, "is-77d1");
    EXPECT_EQ(settings->officeTestServerDns, "qa.office.example");
    EXPECT_EQ(settings->officeTestServerLanIp, "10.1.2.3");
    EXPECT_EQ(settings->officeTestServerLanIpEditor, "");
    EXPECT_EQ(settings->GetBundleResourcesPath(1), "bundlescenes");
    EXPECT_EQ(settings->ResourcesPathMenuPanels, "Prefabs/Menu/Menu_Panels/");

    // The check covers the values and also one member name, so a service field may not appear in
    // the written form even as an empty entry.
    const std::string form = settings->ToJsonText(false);
    for (const char* secret : {"af-9f2c", "is-77d1", "qa.office.example", "10.1.2.3", "appsFlyerKey"})
        EXPECT_EQ(form.find(secret), std::string::npos) << secret << " in " << form;

    // The list has two entries, so index 2 is the first one past the end. It gives an empty path
    // and one log line with the index, not an exception.
    EXPECT_EQ(settings->GetBundleResourcesPath(2), "");
    EXPECT_EQ(log.Count("GetBundleResourcesPath index out of range 2"), 1);
}

// Taking a setting is all or nothing. In the first three inputs a good appsFlyerKey stands before
// the broken part, and it must not be kept.
TEST_F(ServiceSettings, ABrokenSettingIsReportedWithoutQuotingItAndChangesNothing) {
    // Each pair is an input and the part of the message that explains it: a syntax error, a member
    // of the wrong type, an unknown member and a root that is not an object.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {R"({"appsFlyerKey": "af-9f2c", "ironSourceKeyAndroid": is-77d1})", "are not JSON"},
        {R"({"appsFlyerKey": "af-9f2c", "officeTestServerLanIp": 10})", "member \"officeTestServerLanIp\" must be text"},
        {R"({"appsFlyerKey": "af-9f2c", "adminPassword": "hunter2"})", "have an unknown member \"adminPassword\""},
        {R"(["af-9f2c"])", "must be a JSON object"},
    };
    for (const auto& [text, why] : broken) {
        SCOPED_TRACE(text);
        log.Clear();
        apptest::TempContent content{{Varnel::GeneralAssetsSettings::kServiceSettingsKey, text}};
        // The store is reset before it gets the new root, so each input is read from its own
        // content and not from that of the round before.
        engine::AssetStore::Reset();
        engine::AssetStore::SetContentRoot(content.root());
        // Constructing the object is enough to read the setting; no asset is loaded here.
        Varnel::GeneralAssetsSettings settings;
        EXPECT_EQ(settings.appsFlyerKey, "") << "nothing of a broken setting is taken";
        EXPECT_EQ(log.Count(why), 1) << log.All();
        // The messages may name a member, such as "adminPassword", but not its value. This matters
        // most for the syntax error, where quoting the bad text would put the keys in the log.
        for (const char* secret : {"af-9f2c", "is-77d1", "hunter2"}) EXPECT_FALSE(log.Has(secret)) << log.All();
    }
}

// An absent setting is a normal state, unlike a broken one: the fields are empty and no error is
// logged. The unrelated file only gives the content root something to hold.
TEST_F(ServiceSettings, WithoutTheSettingTheServiceValuesAreEmptyAndNothingIsReported) {
    apptest::TempContent content{{"Data/Other.txt", "x"}};
    engine::AssetStore::SetContentRoot(content.root());
    Varnel::GeneralAssetsSettings settings;
    EXPECT_EQ(settings.appsFlyerAppIdIos, "");
    EXPECT_EQ(log.Errors(), 0);
}

// Each pair is checked in both directions, so a change to one direction of the mapping without the
// other fails here.
TEST(OldNewConfigHelper, TableIdsMapToCharactersBothWays) {
    using Varnel::OldNewConfigHelper;
    using C = Brivo::Enums::Character;
    const std::vector<std::pair<std::int32_t, C>> table = {
        {1001, C::Yolvar}, {1002, C::Roduredo}, {1003, C::DiroVude}, {1004, C::ZuzirOreRo}, {1005, C::RudiVe}};
    for (const auto& [id, character] : table) {
        SCOPED_TRACE(id);
        EXPECT_EQ(OldNewConfigHelper::GetCharacterTypeByID(id), character);
        EXPECT_EQ(OldNewConfigHelper::GetCharacterIDByType(character), id);
    }
    // 1006 is the first id after the table and 0 is far below it. Both give None, the answer for
    // an unknown id.
    EXPECT_EQ(OldNewConfigHelper::GetCharacterTypeByID(1006), C::None);
    EXPECT_EQ(OldNewConfigHelper::GetCharacterTypeByID(0), C::None);

    // The capture starts after the lookups by id, so the single line counted below comes from the
    // reverse lookup of None, which also answers 0.
    testing_support::LogCapture log;
    EXPECT_EQ(OldNewConfigHelper::GetCharacterIDByType(C::None), 0);
    EXPECT_EQ(log.Count("None的 id 没有找到"), 1);
}

}  // namespace

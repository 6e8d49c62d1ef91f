/*
 * The typed wrappers turn an enum key into a text key and read and write the shared preference
 * store, while PrefHelper takes text keys directly. The fixture gives that store a file of its
 * own. A test that wants to know what has reached the disk opens a separate store on the same
 * file, since the shared one also shows unsaved changes.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "engine/prefs/Prefs.h"
#include "playerdata/settings/BoolPrefValue.h"
#include "playerdata/settings/FloatPrefValue.h"
#include "playerdata/settings/IntPrefValue.h"
#include "playerdata/settings/PrefHelper.h"
#include "playerdata/settings/StringPrefValue.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/playerdata/PlayerDataHarness.h"

namespace {

using namespace Morvane;

class TypedPrefs : public ::testing::Test {
protected:
    void SetUp() override {
        // Opening comes first, so that DeleteAll empties this test's store and not one opened
        // earlier.
        engine::Prefs::OpenShared(File());
        engine::Prefs::Shared().DeleteAll();
    }
    std::string File() const { return folder / "prefs.json"; }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
};

// The type part is the .NET name, so a float key says Single and a bool key Boolean. An enum value
// without a member name is written as its number.
TEST_F(TypedPrefs, KeysCarryTheTypeNameAndTwoUnderscores) {
    EXPECT_EQ(IntPrefValue::GetKeyName(IntPrefKey::max_level), "#key_Int32__max_level");
    EXPECT_EQ(StringPrefValue::GetKeyName(StringPrefKey::firebaseData), "#key_String__firebaseData");
    EXPECT_EQ(FloatPrefValue::GetKeyName(FloatPrefKey::DynamicObstacleCountWeight),
              "#key_Single__DynamicObstacleCountWeight");
    EXPECT_EQ(BoolPrefValue::GetKeyName(static_cast<BoolPrefKey>(3)), "#key_Boolean__3");  // no member name
    EXPECT_EQ(IntPrefValue::GetKeyName(static_cast<IntPrefKey>(42)), "#key_Int32__42");
}

TEST_F(TypedPrefs, SavedValuesSurviveARestartOfTheStore) {
    IntPrefValue::Set(IntPrefKey::fire_base_version, 3, true);
    // Not saved here, so it is on disk below only because the save made by Modify writes the whole
    // store. Modify adds to the stored value and returns the sum, 3 + 4 = 7.
    StringPrefValue::Set(StringPrefKey::firebaseData, "{\"a\": [1, 2]}", false);
    EXPECT_EQ(IntPrefValue::Get(IntPrefKey::fire_base_version), 3);
    EXPECT_EQ(IntPrefValue::Modify(IntPrefKey::fire_base_version, 4), 7);  // saves both
    engine::Prefs fromDisk(File());
    EXPECT_EQ(fromDisk.GetInt("#key_Int32__fire_base_version"), 7);
    EXPECT_EQ(fromDisk.GetString("#key_String__firebaseData"), "{\"a\": [1, 2]}");
}

TEST_F(TypedPrefs, MissingAndForeignValuesReadAsTheTypesZero) {
    EXPECT_EQ(StringPrefValue::Get(StringPrefKey::last_login_day), "");
    EXPECT_EQ(IntPrefValue::Get(IntPrefKey::PopUpReview), 0);
    EXPECT_EQ(IntPrefValue::GetDefault(IntPrefKey::PopUpReview), 0);
    // A bool is kept as an int, so a 2 can be put under its key past the wrapper; it reads as
    // false until Set replaces it.
    engine::Prefs::Shared().SetInt(BoolPrefValue::GetKeyName(static_cast<BoolPrefKey>(0)), 2);
    EXPECT_FALSE(BoolPrefValue::Get(static_cast<BoolPrefKey>(0)));  // only 1 is true
    BoolPrefValue::Set(static_cast<BoolPrefKey>(0), true, false);
    EXPECT_TRUE(BoolPrefValue::Get(static_cast<BoolPrefKey>(0)));
}

TEST_F(TypedPrefs, DeleteIsVisibleBeforeAnySave) {
    StringPrefValue::Set(StringPrefKey::firebaseData, "cached", true);
    StringPrefValue::Delete(StringPrefKey::firebaseData, false);
    EXPECT_FALSE(StringPrefValue::Has(StringPrefKey::firebaseData));
    EXPECT_TRUE(engine::Prefs(File()).HasKey("#key_String__firebaseData"));  // the file keeps it until a save
    // The key has already left memory, yet this call must still save, or the file would keep the
    // old value.
    StringPrefValue::Delete(StringPrefKey::firebaseData, true);
    EXPECT_FALSE(engine::Prefs(File()).HasKey("#key_String__firebaseData"));
}

// GetBool stores its default when the key is missing, so the second call's false is not used.
// GetInt returns its default and stores nothing.
TEST_F(TypedPrefs, HelperDefaults) {
    EXPECT_TRUE(PrefHelper::GetBool("rate_me", true));
    EXPECT_TRUE(PrefHelper::GetBool("rate_me", false));  // the first call wrote the default
    EXPECT_EQ(PrefHelper::GetInt("missing", 9), 9);
    EXPECT_FALSE(engine::Prefs::Shared().HasKey("missing"));
    EXPECT_EQ(PrefHelper::GetString("missing", "x"), "x");
    PrefHelper::SetFloat("f", 0.25f);
    EXPECT_EQ(PrefHelper::GetFloat("f", 1.0f), 0.25f);
}

TEST_F(TypedPrefs, ConcurrentFirstUsesMakeOneInstance) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own element without a lock; the joins
    // come before the elements are read.
    std::vector<const FloatPrefValue*> seen(8);
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &FloatPrefValue::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(std::set<const FloatPrefValue*>(seen.begin(), seen.end()).size(), 1u);
}

}  // namespace

/*
 * Reads and changes the loaded archive record. Setters fetch it through Database(), edit it in
 * place and, if asked, have the archive store it; purchases, reward claims, online time and the
 * daily reset save unasked. A level result is graded by SetStar, then replaces the stored one only
 * when it is better. Online time is the stored sum plus the seconds OnlineTimeKeeper has not yet
 * handed over. The cloud version lives outside the record, in the preferences.
 */
#include "meta/archive/ArchiveKit.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "framework/archive/Archive.h"
#include "framework/event/EventKit.h"
#include "framework/tables/TableHelper.h"
#include "meta/archive/OnlineTimeKeeper.h"
#include "meta/clock/Timer.h"
#include "meta/messages/ArchiveMessage.h"

namespace Brivo {
namespace {

namespace Tables = Morvane::Excel2Json::Export;

constexpr int kPlotFragmentsTaskType = 4;
// In seconds. It is both added to the stored shop time and used as the upper limit of the
// remaining wait.
constexpr std::int64_t kShopFreeStartOffsetSecond = 14400;

// The sum is formed in 64 bits, so it can't overflow before it is clamped: 5 plus -8 gives 0, and
// INT32_MAX plus 1 stays INT32_MAX.
std::int32_t ClampedSum(std::int32_t balance, std::int32_t added) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + added;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT32_MAX));
}

// A decimal int; the table's or the run's text is trusted only this far.
std::int32_t ParseInt(const std::string& text) {
    std::int32_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ') ++begin;
    // from_chars accepts neither leading spaces nor a plus sign, so both are skipped by hand.
    if (begin < end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Text after the digits is ignored, so "12.7" gives 12. Empty text, text without leading
    // digits and numbers too large for 32 bits all throw.
    if (ec != std::errc() || ptr == begin) throw std::invalid_argument("not a decimal int: \"" + text + "\"");
    return value;
}

const Tables::TableRole& RoleRow(std::int32_t roleID) {
    return Tables::TableHelper::AllTables().role("id", roleID);
}

std::int32_t BaseLevel(const Tables::TableRole& row, AttributeType type) {
    switch (type) {
        case AttributeType::NoneAttribute: return 0;
        case AttributeType::SensitivityAttribute: return row.BaseSensitivity;
        case AttributeType::JumpHeightAttribute: return row.BaseJumpHeight;
        case AttributeType::DamageReductionAttribute: return row.BaseDamageReduction;
        case AttributeType::LuckyAttribute: return row.BaseLucky;
        case AttributeType::HpAttribute: return row.BaseHp;
    }
    return 0;
}

// Points into the given role so that callers can read or change the level in place; null when the
// type has no level field.
std::int32_t* RoleLevel(RoleData& role, AttributeType type) {
    switch (type) {
        case AttributeType::SensitivityAttribute: return &role.sensitivityLv;
        case AttributeType::JumpHeightAttribute: return &role.jumpHeightLv;
        case AttributeType::DamageReductionAttribute: return &role.damageReductionLv;
        case AttributeType::LuckyAttribute: return &role.luckyLv;
        case AttributeType::HpAttribute: return &role.hpLv;
        default: return nullptr;
    }
}

}  // namespace

MorvaneArchive::ArchiveVer1001* ArchiveKit::Database() {
    auto* record = MorvaneArchive::Archive::DataAs<MorvaneArchive::ArchiveVer1001>();
    // Callers use the result unchecked, so a record of another type must throw here instead of
    // coming back as null.
    if (!record) throw MorvaneUtils::FrameworkError("存档不是ArchiveVer1001");
    return record;
}

std::string ArchiveKit::UserID() { return Database()->UserID.value_or(std::string()); }

void ArchiveKit::SaveWithCloud() { MorvaneArchive::Archive::Save(); }

void ArchiveKit::Save(bool save) {
    if (save) SaveWithCloud();
}

void ArchiveKit::AddCoin(std::int32_t added, bool save) {
    auto* db = Database();
    db->Coin = ClampedSum(db->Coin, added);
    // The balance is changed before the message goes out, so a listener that reads it sees the new
    // amount.
    MorvaneEvent::EventKit::Publish(ArchiveMessage::CoinValueChanged{});
    Save(save);
}

void ArchiveKit::AddDiamond(std::int32_t added, bool save) {
    auto* db = Database();
    db->Diamond = ClampedSum(db->Diamond, added);
    MorvaneEvent::EventKit::Publish(ArchiveMessage::DiamondValueChanged{});
    Save(save);
}

void ArchiveKit::AddRolePiece(std::int32_t added, bool save) {
    auto* db = Database();
    db->RolePiece = ClampedSum(db->RolePiece, added);
    MorvaneEvent::EventKit::Publish(ArchiveMessage::PieceValueChange{});
    Save(save);
}

void ArchiveKit::AddReviveCoin(std::int32_t added, bool save) {
    auto* db = Database();
    // Clamped like the currencies, but no change message is published.
    db->ReviveCoinNumber = ClampedSum(db->ReviveCoinNumber, added);
    Save(save);
}

void ArchiveKit::SetSfxVolume(float volume, bool save) {
    Database()->SfxVolume = volume;
    Save(save);
}

void ArchiveKit::SetBgmVolume(float volume, bool save) {
    Database()->BgmVolume = volume;
    Save(save);
}

void ArchiveKit::SetShake(bool isShake, bool save) {
    Database()->IsShake = isShake;
    Save(save);
}

bool ArchiveKit::HasUnShippingIAP() {
    const auto& list = Database()->UnShippingIAP;
    // A list that was never created and an empty one both mean that nothing is pending.
    return list && !list->empty();
}

void ArchiveKit::AddUnShippingIAP(const std::vector<std::string>& products) {
    auto* db = Database();
    // Starts from an empty list when none exists yet. Duplicates are kept, because the same
    // product can be bought twice and is then owed twice.
    std::vector<std::string> next = db->UnShippingIAP.value_or(std::vector<std::string>{});
    next.insert(next.end(), products.begin(), products.end());
    db->UnShippingIAP = std::move(next);
    SaveWithCloud();
}

std::string ArchiveKit::PeekUnShippingIAP() {
    // Guards front(), which is undefined on an empty list.
    if (!HasUnShippingIAP()) throw std::out_of_range("no pending purchase");
    return Database()->UnShippingIAP->front();
}

// Removes the oldest product and asks for a save before returning it; PeekUnShippingIAP reads the
// same entry without removing it.
std::string ArchiveKit::DequeueUnShippingIAP() {
    if (!HasUnShippingIAP()) throw std::out_of_range("no pending purchase");
    auto& list = *Database()->UnShippingIAP;
    std::string first = list.front();
    list.erase(list.begin());
    SaveWithCloud();
    return first;
}

bool ArchiveKit::IsOrderAccepted(const std::string& orderId) {
    // An empty id identifies no payment, so it never counts as seen.
    if (orderId.empty()) return false;
    const auto& orders = Database()->AcceptedIAPOrders;
    return orders && std::find(orders->begin(), orders->end(), orderId) != orders->end();
}

bool ArchiveKit::AcceptPaidOrder(const std::string& productId, const std::string& orderId) {
    if (IsOrderAccepted(orderId)) return false;
    auto* db = Database();
    // Empty ids are not remembered: two payments without an id add two products, while a repeated
    // real id stops at the check above.
    if (!orderId.empty()) {
        if (!db->AcceptedIAPOrders) db->AcceptedIAPOrders.emplace();
        db->AcceptedIAPOrders->push_back(orderId);
    }
    AddUnShippingIAP({productId});  // saves both changes together
    return true;
}

void ArchiveKit::SetFinishLevel(std::int32_t finishLevel, bool save) {
    // Negative levels are stored as 0.
    Database()->FinishLevel = std::max(0, finishLevel);
    Save(save);
}

void ArchiveKit::SetThemeLevel(std::int32_t themeLevel, bool save) {
    Database()->ThemeLevel = std::max(0, themeLevel);
    Save(save);
}

// The pointer goes into LevelDatas, so adding a level can invalidate it; don't hold it across
// SetMapPropValueText.
GameLevelData* ArchiveKit::GetCurrentMap(std::int32_t mapId) {
    for (auto& level : Database()->LevelDatas)
        if (level.mapId == mapId) return &level;
    return nullptr;
}

std::int32_t ArchiveKit::GetLevelStar(std::int32_t levelID) {
    const GameLevelData* level = GetCurrentMap(levelID);
    return level ? level->star : 0;
}

// Overwrites the stars even with a lower number, unlike SetMapPropValueText. An unknown level adds
// no entry, though the save still happens if asked for.
void ArchiveKit::SetLevelStar(bool save, std::int32_t starNum, std::int32_t levelID) {
    for (auto& level : Database()->LevelDatas)
        if (level.mapId == levelID) level.star = starNum;
    Save(save);
}

std::int32_t ArchiveKit::GetTotalStar() {
    std::int32_t total = 0;
    // Plot-fragment levels recorded by SetMapPropValueText count with their raw value, which may
    // exceed 3.
    for (const auto& level : Database()->LevelDatas) total += level.star;
    return total;
}

std::int32_t ArchiveKit::SetStar(std::int32_t mapId, const std::string& value) {
    const auto& row = Tables::TableHelper::AllTables().map("id", mapId);
    // Parsed before the task type is looked at, so a value that is no number throws for
    // plot-fragment levels too.
    const std::int32_t v = ParseInt(value);
    const Tables::TableTaskType* taskType = row.__TaskType();
    // Returns before the thresholds are parsed, so their text doesn't matter for this type. A row
    // without a task type is graded like the others.
    if (taskType && taskType->Id == kPlotFragmentsTaskType) return v;
    const std::int32_t a = ParseInt(row.Task.Arg1);
    const std::int32_t b = ParseInt(row.Task.Arg2);
    const std::int32_t c = ParseInt(row.Task.Arg3);
    // With thresholds 10, 20 and 30, a value of 9 gives 0 stars, 10 gives 1, 20 gives 2 and 30
    // gives 3.
    if (v < a) return 0;
    if (v < b) return 1;
    if (v < c) return 2;
    return 3;
}

void ArchiveKit::SetMapPropValueText(std::int32_t mapId, const std::string& value, std::int32_t score, bool save) {
    // Grading comes first because it throws on a bad value, before anything in the record has
    // changed.
    const std::int32_t star = SetStar(mapId, value);
    if (GameLevelData* level = GetCurrentMap(mapId)) {
        // Replaying a level must not cost the player a better result. The settlement scores nothing,
        // so at the same grade and score the greater result is the better one.
        const bool greater = [&] {
            // The new value has already been parsed by SetStar, so a throw here comes from the
            // stored text; the stored result then wins the tie. A missing stored value loses it.
            try {
                return !level->propValue || ParseInt(value) > ParseInt(*level->propValue);
            } catch (const std::invalid_argument&) {
                return false;
            }
        }();
        // Stars decide first, then score, then value. Against a stored 2 stars, score 0 and value
        // "20", a new "25" with equal stars and score replaces it, but 1 star with score 50 does
        // not.
        const bool better = star > level->star ||
                            (star == level->star && (score > level->score || (score == level->score && greater)));
        if (better) {
            level->propValue = value;
            level->score = score;
            level->star = star;
        }
    } else {
        // The first result for a map is stored whatever its grade.
        Database()->LevelDatas.push_back(GameLevelData{.score = score, .star = star, .mapId = mapId, .propValue = value});
    }
    if (save) SaveWithCloud();
}

// Null means the role isn't owned. The pointer goes into Roles, so unlocking another role can
// invalidate it.
RoleData* ArchiveKit::GetCurrentRole(std::int32_t roleID) {
    for (auto& role : Database()->Roles)
        if (role.roleID == roleID) return &role;
    return nullptr;
}

void ArchiveKit::UnlockRole(std::int32_t characterID, bool save) {
    // A role already owned keeps its raised levels; only a new one starts from the table's base
    // levels.
    if (!GetCurrentRole(characterID)) {
        const auto& row = RoleRow(characterID);
        Database()->Roles.push_back(RoleData{.roleID = characterID,
                                             .sensitivityLv = row.BaseSensitivity,
                                             .jumpHeightLv = row.BaseJumpHeight,
                                             .damageReductionLv = row.BaseDamageReduction,
                                             .luckyLv = row.BaseLucky,
                                             .hpLv = row.BaseHp});
    }
    Save(save);
}

void ArchiveKit::SetUseRole(std::int32_t roleID, bool save) {
    // A role that isn't owned leaves the equipped one unchanged.
    if (GetCurrentRole(roleID)) Database()->EquipRoleID = roleID;
    Save(save);
}

void ArchiveKit::SetRoleLv(std::int32_t roleID, AttributeType attributeType, bool save, std::int32_t addLv) {
    // Nothing changes for a role that isn't owned or a type without a level field.
    if (RoleData* role = GetCurrentRole(roleID))
        if (std::int32_t* level = RoleLevel(*role, attributeType)) *level += addLv;
    Save(save);
}

// An owned role answers from the archive, any other from the table's base levels, so attributes
// can be shown before a role is unlocked.
std::int32_t ArchiveKit::GetRoleAttributeLv(AttributeType attributeType, std::int32_t roleID) {
    if (RoleData* role = GetCurrentRole(roleID)) {
        const std::int32_t* level = RoleLevel(*role, attributeType);
        return level ? *level : 0;
    }
    const int type = static_cast<int>(attributeType);
    // Other types return 0 without a table lookup.
    if (type < 1 || type > 5) return 0;
    return BaseLevel(RoleRow(roleID), attributeType);
}

void ArchiveKit::UpdateDailyData() {
    Timer::Initialize();
    // Seconds times 1000, to match the millisecond clock compared below.
    const auto next = static_cast<std::int64_t>(Timer::NextDay().ToUniversalSeconds() * 1000.0);
    auto* db = Database();
    // Zero means no boundary was stored yet: the first call only sets it and resets nothing.
    if (db->TomorrowTimeStampMs == 0) {
        db->TomorrowTimeStampMs = next;
        SaveWithCloud();
        return;
    }
    if (Timer::UnixTimeMilliseconds() < db->TomorrowTimeStampMs) return;
    // The boundary moves straight to Timer's next day, so several days away cause one reset, not
    // one per day. SignInDay is kept.
    db->TomorrowTimeStampMs = next;
    db->HasSignInToday = false;
    db->onlineReward = OnlineRewardData{};
    db->OnlineTime = 0.0f;
    SaveWithCloud();
}

void ArchiveKit::UpdateSignDay(bool save) {
    auto* db = Database();
    db->SignInDay += 1;
    db->HasSignInToday = true;
    Save(save);
}

std::int32_t ArchiveKit::OnlineRewardReceivedTimes(int rewardIndex) {
    // at() throws for an index outside the array. A negative index becomes a huge size_t and
    // throws as well.
    return Database()->onlineReward.recivedTimesArray.at(static_cast<std::size_t>(rewardIndex));
}

void ArchiveKit::UpdateOnlineRewardReceivedTimes(int rewardIndex) {
    Database()->onlineReward.recivedTimesArray.at(static_cast<std::size_t>(rewardIndex)) += 1;
    SaveWithCloud();
}

// Only looks at the uncounted seconds; UpdateOnlineTime takes them, so reading this repeatedly
// doesn't change the total.
float ArchiveKit::OnlineTime() { return Database()->OnlineTime + static_cast<float>(OnlineTimeKeeper::UncountedSeconds()); }

void ArchiveKit::UpdateOnlineTime() {
    auto* db = Database();
    // Only the seconds not added before: a pause and then a quit must not count the run twice.
    db->OnlineTime += static_cast<float>(OnlineTimeKeeper::TakeUncountedSeconds());
    engine::Log::Info("当前在线时间 === " + std::to_string(db->OnlineTime));
    SaveWithCloud();
}

void ArchiveKit::SetShopFreeTimeStamp(std::int64_t endTimeSec, bool save) {
    // The field holds seconds, as TimeRemainingSec compares it with Unix seconds. An argument of
    // 1000 stores 15400, which leaves 10000 at time 5400.
    Database()->ShopFreeStartTimeMs = endTimeSec + kShopFreeStartOffsetSecond;
    Save(save);
}

float ArchiveKit::TimeRemainingSec() {
    // The end is wall-clock time: a clock set back since the claim must not stretch the wait past
    // one cooldown.
    const std::int64_t remaining = Database()->ShopFreeStartTimeMs - Timer::UnixTimeSeconds();
    // A passed end gives 0 instead of a negative wait, and a difference of 20000 is cut to 14400.
    return static_cast<float>(std::clamp<std::int64_t>(remaining, 0, kShopFreeStartOffsetSecond));
}

std::string ArchiveKit::GetPlayerPrefKey_CloudArchiveLocalVersion(const std::string& user) {
    return "##cloud_version_" + user;
}

std::int64_t ArchiveKit::GetCloudArchiveLocalVersion(const std::string& userId) {
    const std::string text = engine::Prefs::Shared().GetString(GetPlayerPrefKey_CloudArchiveLocalVersion(userId), "-1");
    std::int64_t version = -1;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
    // The whole text must be a number: "12x" is logged and gives -1, the same answer as for a user
    // with no stored version.
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        engine::Log::Error("云存档本地版本无法解析：" + text);
        return -1;
    }
    return version;
}

void ArchiveKit::WriteCloudArchiveLocalVersion(const std::string& userId, std::int64_t version) {
    auto& prefs = engine::Prefs::Shared();
    prefs.SetString(GetPlayerPrefKey_CloudArchiveLocalVersion(userId), std::to_string(version));
    // Saved at once, apart from the archive's own saving.
    prefs.Save();
}

}  // namespace Brivo

/*
 * Plain data holders whose static Fields names each JSON key once and hands it, with the matching
 * member, to a visitor passed in by the caller. The member goes by reference, so one list can
 * serve a visitor that writes JSON and one that fills the record. Wrapper records pass whole
 * members, so a visit nests: MPushReqItemsRsp leads to MPushReqItemsData and from there to the
 * MPushContent list. ShareAppSuccessResult is the exception: it keeps the raw JSON and looks up
 * its one key on demand.
 */
#pragma once
// Rank, club, share and push records of the mini-game channels.
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/core/PelValue.h"
#include "sdk/net/PelJson.h"

namespace Pellon {

struct RankData {
    std::string rankId;
    std::string rankCategory;
    std::string groupId;
    int maxRank = 0;

    // Self is deduced, so a const RankData hands the visitor const references and a mutable one
    // hands it references it can assign. The strings are the wire keys: renaming a member leaves
    // the JSON alone, renaming a string changes it.
    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("rankId", self.rankId);
        field("rankCategory", self.rankCategory);
        field("groupId", self.groupId);
        field("maxRank", self.maxRank);
    }
};

// Has no Fields of its own; the inherited template deduces Self as RankingInfo and visits the same
// four keys. A member added here would be skipped until this type gets its own Fields.
struct RankingInfo : RankData {};

struct UpScore {
    std::string rankId;
    std::string rankCategory;
    std::string groupId;
    int score = 0;
    std::string extra;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("rankId", self.rankId);
        field("rankCategory", self.rankCategory);
        field("groupId", self.groupId);
        field("score", self.score);
        field("extra", self.extra);
    }
};

struct RankResponseInfo {
    std::string userId;
    // Text, whereas UpScore holds a number. Convert before comparing: as strings, "9" sorts after
    // "10".
    std::string score;
    std::string rankId;
    std::string extra;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("userId", self.userId);
        field("score", self.score);
        field("rankId", self.rankId);
        field("extra", self.extra);
    }
};

struct ImRankData {
    int dataType = 0;
    std::string value;
    int priority = 0;
    std::string zoneId;
    std::string extra;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("dataType", self.dataType);
        field("value", self.value);
        field("priority", self.priority);
        field("zoneId", self.zoneId);
        field("extra", self.extra);
    }
};

struct ImRankListInfo {
    std::string rankType;
    int dataType = 0;
    std::string relationType;
    std::string suffix;
    std::string rankTitle;
    std::string zoneId;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("rankType", self.rankType);
        field("dataType", self.dataType);
        field("relationType", self.relationType);
        field("suffix", self.suffix);
        field("rankTitle", self.rankTitle);
        field("zoneId", self.zoneId);
    }
};

struct GameClubDataByType {
    // Both members are 64-bit, so a value past 2147483647 fits.
    std::int64_t dataType = 0;
    std::int64_t value = 0;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("dataType", self.dataType);
        field("value", self.value);
    }
};

struct ShareTaskDetailInfo {
    std::string uid;
    std::string ext;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("uid", self.uid);
        field("ext", self.ext);
    }
};

class ShareAppSuccessResult {
public:
    // Without an argument Data is an empty object, not null, so GetVideoId reaches the lookup and
    // answers "".
    explicit ShareAppSuccessResult(Json data = Json::object()) : Data(std::move(data)) {}
    // The text form of Data["videoId"]; "" when missing.
    std::string GetVideoId() const {
        // An array, a number or null has no keys to find, so it counts as an answer without the
        // id.
        if (!Data.is_object()) return {};
        auto it = Data.find("videoId");
        return it == Data.end() ? std::string() : ToText(FromJsonValue(*it));
    }
    Json Data;
};

struct MPushContent {
    std::string name;
    std::string icon;
    std::int64_t content_id = 0;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("name", self.name);
        field("icon", self.icon);
        field("content_id", self.content_id);
    }
};

struct MPushReqItemsData {
    std::vector<MPushContent> contents;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("contents", self.contents);
    }
};

struct MPushReqItemsRsp {
    bool success = false;
    // Held by value, so it exists even when the answer failed: check success, as an empty contents
    // list alone does not tell failure from no items.
    MPushReqItemsData result;
    std::string err;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("success", self.success);
        field("result", self.result);
        field("err", self.err);
    }
};

struct MPushClickItemRsp {
    bool success = false;
    std::string err;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("success", self.success);
        field("err", self.err);
    }
};

struct SubsidyInfoResult {
    struct SubsidyLevelItem {
        int buyQuantity = 0;
        int money = 0;
        int subsidyMoney = 0;
        int subsidyAfterMoney = 0;

        template <class Self, class V>
        static void Fields(Self& self, V&& field) {
            field("buyQuantity", self.buyQuantity);
            field("money", self.money);
            field("subsidyMoney", self.subsidyMoney);
            field("subsidyAfterMoney", self.subsidyAfterMoney);
        }
    };

    // Independent of the list below: nothing here clears subsidyItems when this is false.
    bool hasSubsidy = false;
    std::vector<SubsidyLevelItem> subsidyItems;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("hasSubsidy", self.hasSubsidy);
        field("subsidyItems", self.subsidyItems);
    }
};

}  // namespace Pellon

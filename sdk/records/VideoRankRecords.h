/*
 * Holds a rank answer and its videos, filled or written key by key through Fields; each item can
 * open its own video by its id. Callers can read the list through GetRankData, which hides whether
 * the answer carried one.
 */
#pragma once
// Video rank answers of the mini-game channels.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/net/PelJson.h"

namespace Pellon::PellonHttpModel {

using Pellon::from_json;
using Pellon::to_json;

struct VideoRankItem {
    std::string videoId;
    // Kept as text, unlike rank, so convert it before sorting by number.
    std::string diggCount;
    std::string coverUrl;
    std::string source;
    std::string userName;
    int rank = 0;
    std::string videoTag;

    // Opens this video through the facade.
    void NavigateToVideoView(std::function<void()> success, std::function<void()> fail,
                             std::function<void()> complete) const;

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("videoId", self.videoId);
        field("diggCount", self.diggCount);
        field("coverUrl", self.coverUrl);
        field("source", self.source);
        field("userName", self.userName);
        field("rank", self.rank);
        field("videoTag", self.videoTag);
    }
};

struct VideoRankRsp {
    int code = 0;
    std::string codeMsg;
    // Optional so that an answer without data stays distinct from one with an empty list.
    // GetRankData drops that difference and returns a copy, so changes to its result do not reach
    // this record.
    std::optional<std::vector<VideoRankItem>> data;

    // Never absent: an empty list when the answer had none.
    std::vector<VideoRankItem> GetRankData() const { return data ? *data : std::vector<VideoRankItem>{}; }

    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("code", self.code);
        field("codeMsg", self.codeMsg);
        field("data", self.data);
    }
};

}  // namespace Pellon::PellonHttpModel

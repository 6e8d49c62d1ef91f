/*
 * Hands the record's video id and the three callbacks, moved on, to the shared PellonSdk instance,
 * which does the opening.
 */
#include "sdk/records/VideoRankRecords.h"

#include "sdk/core/PellonSdk.h"

namespace Pellon::PellonHttpModel {

void VideoRankItem::NavigateToVideoView(std::function<void()> success, std::function<void()> fail,
                                        std::function<void()> complete) const {
    PellonSdk::Instance()->NavigateToVideoView(videoId, std::move(success), std::move(fail), std::move(complete));
}

}  // namespace Pellon::PellonHttpModel

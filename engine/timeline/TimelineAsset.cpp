/*
 * Builds a timeline from JSON and refuses bad input with exceptions that name the track and item
 * at fault. The loader splits this into two stages: Decode parses the bytes into a finished asset
 * inside a std::any, and Create only unwraps it. The duration is read before the tracks because
 * item times are checked against it.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <any>
#include <stdexcept>

#include "engine/animation/ContentFields.h"
#include "engine/assets/AssetLoader.h"

namespace engine {

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& j) {
    detail::CheckObject(j, {"duration", "tracks"}, "a sequence");
    auto asset = std::make_shared<TimelineAsset>();
    asset->duration = detail::ReadNumber(j, "duration", "a sequence", true);
    if (asset->duration < 0.0f) throw std::runtime_error("a sequence: \"duration\" must not be negative");
    const nlohmann::json& tracks = detail::ReadArray(j, "tracks", "a sequence");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const std::string what = "track " + std::to_string(i);
        detail::CheckObject(tracks[i], {"name", "type", "clips", "markers"}, what);
        TimelineTrack track;
        track.name = detail::ReadText(tracks[i], "name", what, true);
        const std::string type = detail::ReadText(tracks[i], "type", what, true);
        // These three keys let one loop read both track types: "start" and "state" from "clips",
        // or "time" and "method" from "markers".
        const char* listName = nullptr;
        const char* itemName = nullptr;
        const char* timeName = nullptr;
        if (type == "Animation") {
            track.type = TimelineTrackType::Animation;
            listName = "clips", itemName = "state", timeName = "start";
            // The key list passed to CheckObject above names both lists, so the one that does not
            // fit the type is turned away here.
            if (tracks[i].contains("markers")) throw std::runtime_error(what + ": an animation track has \"clips\", not \"markers\"");
        } else if (type == "Signal") {
            track.type = TimelineTrackType::Signal;
            listName = "markers", itemName = "method", timeName = "time";
            if (tracks[i].contains("clips")) throw std::runtime_error(what + ": a signal track has \"markers\", not \"clips\"");
        } else {
            throw std::runtime_error(what + ": unknown type \"" + type + "\" (Animation or Signal)");
        }
        const nlohmann::json& items = detail::ReadArray(tracks[i], listName, what);
        for (std::size_t k = 0; k < items.size(); ++k) {
            const std::string iw = what + ", " + listName + " " + std::to_string(k);
            detail::CheckObject(items[k], {timeName, itemName}, iw);
            TimelineItem item;
            item.time = detail::ReadNumber(items[k], timeName, iw, true);
            item.name = detail::ReadText(items[k], itemName, iw, true);
            if (item.name.empty()) throw std::runtime_error(iw + ": \"" + itemName + "\" is empty");
            // Both ends are allowed: with a duration of 6.5, items at 0 and 6.5 pass and one at
            // 6.6 throws.
            if (item.time < 0.0f || item.time > asset->duration)
                throw std::runtime_error(iw + ": \"" + timeName + "\" lies outside the sequence's duration");
            track.items.push_back(std::move(item));
        }
        // The director fires items in list order, so the sort must be stable for items sharing a
        // time to keep their file order.
        std::stable_sort(track.items.begin(), track.items.end(),
                         [](const TimelineItem& a, const TimelineItem& b) { return a.time < b.time; });
        asset->tracks.push_back(std::move(track));
    }
    return asset;
}

namespace {

class TimelineLoader final : public AssetLoader {
public:
    std::any Decode(const std::string&, std::string bytes) const override {
        return TimelineAsset::FromJson(detail::ParseJson(bytes));
    }
    std::shared_ptr<Asset> Create(const std::string&, std::any payload, const AssetType&) const override {
        // any_cast needs the exact type Decode stored; a payload held as a shared_ptr to the base
        // Asset would throw std::bad_any_cast.
        return std::any_cast<std::shared_ptr<TimelineAsset>>(std::move(payload));
    }
};

}  // namespace

std::shared_ptr<const AssetLoader> TimelineAsset::Loader() {
    // Made on the first call and shared by later ones.
    static const std::shared_ptr<const AssetLoader> loader = std::make_shared<TimelineLoader>();
    return loader;
}

}  // namespace engine

#pragma once
// A recorded or written input stream for tests and headless runs, keyed by frame (Time::frameCount;
// the first frame is 1). One event per line; '#' starts a comment; words are separated by blanks.
//
//   screen W H [dpi D]                    screen size in pixels (and dots per inch); no "frame": before frame 1
//   safearea X Y W H                      safe area in pixels
//   frame N touch ID began X Y            finger ID (>= 0) goes down at pixel (X, Y), origin bottom-left
//   frame N touch ID moved X Y
//   frame N touch ID stationary           (changes nothing; for readability)
//   frame N touch ID ended [X Y]          lifted (where it last was, unless given)
//   frame N touch ID canceled [X Y]
//   frame N touch ID tap X Y              began on frame N, ended on frame N + 1
//   frame N key NAME down | up | tap      NAME as KeyCodeFromName reads it ("escape" is the back key);
//                                         tap: down on frame N, up on frame N + 1
//   frame N mouse move X Y
//   frame N mouse down B [X Y]            button B: 0 left, 1 right, 2 middle, 3, 4
//   frame N mouse up B [X Y]
//   frame N mouse wheel DX DY
//   frame N screen ... | safearea ...     a change during the run
//
// Events of one frame keep their file order; frames may come in any order. The script is checked as
// a whole when it is read: a touch that moves before it began, a key that goes down twice, a bad
// number or word is an error naming the line, and nothing of the script is used.
// Events of frames already past when the script is first read come in that first frame.
// Frame numbers go up to kMaxFrame; a script file above kMaxBytes is refused unread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class InputScript : public InputSource {
public:
    struct Entry {
        std::int64_t frame;
        int line;
        InputEvent event;
    };

    // About 190 days at 60 frames a second; leaves room for the frame after a tap.
    static constexpr std::int64_t kMaxFrame = 1'000'000'000;
    // Far above any written or recorded script, and a bound on what a device such as /dev/zero costs.
    static constexpr std::uint64_t kMaxBytes = 4u << 20;

    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    void ReadFrame(std::int64_t frame, std::vector<InputEvent>& out) override;

    const std::vector<Entry>& entries() const { return entries_; }
    // The last frame that has an event (0 for an empty script).
    std::int64_t lastFrame() const { return entries_.empty() ? 0 : entries_.back().frame; }
    bool finished() const { return next_ >= entries_.size(); }

private:
    std::vector<Entry> entries_;  // by frame, then line
    std::size_t next_ = 0;
};

}  // namespace engine

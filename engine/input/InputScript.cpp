/*
 * Reads a text script of timed input and plays it back as events. Parse hands each line to Parser,
 * which turns it into entries with a frame and a line number; it then sorts them by frame and runs
 * Check, which rejects impossible sequences and fills in missing button positions. The first error
 * ends the parse, and its message names the line. ReadFrame walks the sorted entries once with a
 * cursor, so it depends on that sort and never gives an entry twice.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "engine/platform/Files.h"
#include "engine/platform/Utf8.h"

namespace engine {
namespace {

// Splits at spaces, tabs and carriage returns, so files with Windows line ends work too. The words
// are views into the line and are never empty, which lets an empty word mean "nothing left" in
// Parser.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A word of the script as an error message shows it: quoted, short, printable.
std::string Quote(std::string_view word) { return "\"" + Utf8::Excerpt(word) + "\""; }

// Accepts a word only if the whole of it is a number: "12a" fails, and so does "1.5" read as an
// int. A value out of range fails as well.
template <class T>
bool Number(std::string_view word, T& out) {
    const auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    if (ec != std::errc() || p != word.data() + word.size()) return false;
    // from_chars also reads "inf" and "nan", which are no use as coordinates.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// Parses one line at a time with a cursor over its words. The event methods return false once
// error is set, so a chain such as Point and End stops at the first problem and keeps its message.
class Parser {
public:
    std::vector<InputScript::Entry> entries;
    std::string error;

    bool Line(std::string_view text, int line) {
        line_ = line;
        // A hash starts a comment anywhere in the line, even in the middle of a word.
        if (const auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        words_ = Words(text);
        pos_ = 0;
        if (words_.empty()) return true;
        // A line without the "frame" prefix happens on frame 0.
        std::int64_t frame = 0;
        if (words_[0] == "frame") {
            if (words_.size() < 2 || !Number(words_[1], frame) || frame < 0 || frame > InputScript::kMaxFrame)
                return Fail("\"frame\" needs a frame number from 0 to " + std::to_string(InputScript::kMaxFrame));
            pos_ = 2;
        }
        // Empty when the line stops after the frame number, which gets its own message below.
        const std::string_view what = Next();
        if (what == "touch") return Touch(frame);
        if (what == "key") return Key(frame);
        if (what == "mouse") return Mouse(frame);
        if (what == "screen") return ScreenSize(frame);
        if (what == "safearea") return SafeArea(frame);
        if (what.empty()) return Fail("a frame without an event");
        return Fail("unknown event " + Quote(what));
    }

private:
    std::vector<std::string_view> words_;
    std::size_t pos_ = 0;
    int line_ = 0;

    // Returns an empty word past the end and does not move on, so callers need no check before
    // asking for a word.
    std::string_view Next() { return pos_ < words_.size() ? words_[pos_++] : std::string_view(); }
    bool AtEnd() const { return pos_ >= words_.size(); }

    bool Fail(const std::string& message) {
        error = "line " + std::to_string(line_) + ": " + message;
        return false;
    }

    bool Float(const char* what, float& out) {
        const std::string_view w = Next();
        if (w.empty()) return Fail(std::string("missing ") + what);
        if (!Number(w, out)) return Fail(std::string("bad ") + what + " " + Quote(w));
        return true;
    }

    bool Point(glm::vec2& out) { return Float("x", out.x) && Float("y", out.y); }

    // Called after the last expected word, so that extra words are an error and not silently
    // ignored.
    bool End() {
        if (!AtEnd()) return Fail("unexpected " + Quote(words_[pos_]));
        return true;
    }

    // Keeps the line number with the event, since Check reports errors after the sort, when the
    // order of the file is gone.
    void Add(std::int64_t frame, InputEvent e) { entries.push_back({frame, line_, e}); }

    bool Touch(std::int64_t frame) {
        int id = 0;
        const std::string_view idWord = Next();
        if (!Number(idWord, id) || id < 0) return Fail("a touch needs a finger id >= 0");
        const std::string_view phase = Next();
        glm::vec2 p{0.0f};
        if (phase == "began" || phase == "moved") {
            if (!Point(p) || !End()) return false;
            Add(frame, InputEvent::TouchAt(id, phase == "began" ? TouchPhase::Began : TouchPhase::Moved, p));
            return true;
        }
        if (phase == "stationary") {
            if (!End()) return false;
            // TouchEnd serves here because it makes a touch without a position, whatever the
            // phase.
            InputEvent e = InputEvent::TouchEnd(id, TouchPhase::Stationary);
            Add(frame, e);
            return true;
        }
        if (phase == "ended" || phase == "canceled") {
            const TouchPhase tp = phase == "ended" ? TouchPhase::Ended : TouchPhase::Canceled;
            // The position is optional for a lift; without one the finger ends where it last was.
            if (AtEnd()) {
                Add(frame, InputEvent::TouchEnd(id, tp));
                return true;
            }
            if (!Point(p) || !End()) return false;
            Add(frame, InputEvent::TouchAt(id, tp, p));
            return true;
        }
        if (phase == "tap") {
            if (!Point(p) || !End()) return false;
            // A tap is two entries: "frame 12 touch 0 tap 100 200" begins on frame 12 and ends on
            // frame 13 at the same point.
            Add(frame, InputEvent::TouchAt(id, TouchPhase::Began, p));
            Add(frame + 1, InputEvent::TouchAt(id, TouchPhase::Ended, p));
            return true;
        }
        return Fail("a touch phase is began, moved, stationary, ended, canceled or tap, not " + Quote(phase));
    }

    bool Key(std::int64_t frame) {
        const std::string_view name = Next();
        const auto key = KeyCodeFromName(name);
        if (!key || *key == KeyCode::None) return Fail("unknown key " + Quote(name));
        const std::string_view action = Next();
        // Extra words are reported before the action is judged; a missing action passes here and
        // is refused below as an empty word.
        if (!End()) return false;
        if (action == "down" || action == "up") {
            Add(frame, InputEvent::Key(action == "down", *key));
        } else if (action == "tap") {
            Add(frame, InputEvent::Key(true, *key));
            Add(frame + 1, InputEvent::Key(false, *key));
        } else {
            return Fail("a key goes down, up or tap, not " + Quote(action));
        }
        return true;
    }

    bool Mouse(std::int64_t frame) {
        const std::string_view action = Next();
        glm::vec2 p{0.0f};
        if (action == "move") {
            if (!Point(p) || !End()) return false;
            Add(frame, InputEvent::MouseMoveTo(p));
            return true;
        }
        if (action == "wheel") {
            if (!Float("wheel x", p.x) || !Float("wheel y", p.y) || !End()) return false;
            Add(frame, InputEvent::Wheel(p));
            return true;
        }
        if (action == "down" || action == "up") {
            int button = 0;
            if (!Number(Next(), button) || button < 0 || button > 4) return Fail("a mouse button is 0 to 4");
            InputEvent e = InputEvent::MouseButton(action == "down", button, p);
            // Any word left must start a position. Without one the flag stays false, and Check
            // fills in the pointer position later.
            e.hasPosition = !AtEnd();
            if (e.hasPosition && !Point(e.position)) return false;
            if (!End()) return false;
            Add(frame, e);
            return true;
        }
        return Fail("a mouse event is move, down, up or wheel, not " + Quote(action));
    }

    bool ScreenSize(std::int64_t frame) {
        int w = 0, h = 0;
        // A missing word fails in Number like a malformed one, so one message covers both.
        if (!Number(Next(), w) || !Number(Next(), h) || w <= 0 || h <= 0) return Fail("screen needs a width and height > 0");
        float dpi = 0.0f;
        if (!AtEnd()) {
            if (Next() != "dpi") return Fail("after the screen size only \"dpi D\" may follow");
            if (!Float("dpi", dpi) || dpi < 0.0f) return Fail("dpi is a number >= 0");
        }
        if (!End()) return false;
        Add(frame, InputEvent::Screen(w, h, dpi));
        return true;
    }

    bool SafeArea(std::int64_t frame) {
        ScreenRect r;
        if (!Float("x", r.x) || !Float("y", r.y) || !Float("width", r.width) || !Float("height", r.height) || !End())
            return false;
        // The position may be negative, and a size of zero is accepted.
        if (r.width < 0 || r.height < 0) return Fail("a safe area has no negative size");
        Add(frame, InputEvent::SafeAreaRect(r));
        return true;
    }
};

// Plays the sorted script once to catch touches, keys and buttons used out of order.
bool Check(std::vector<InputScript::Entry>& entries, std::string& error) {
    // The line is kept so that a second Began can name the first.
    std::map<int, int> touchDown;   // finger -> line it began on
    std::set<KeyCode> keysDown;
    std::set<int> buttonsDown;
    glm::vec2 mouse{0.0f};
    // Names the frame as well as the line, because a conflict depends on the order in time: the
    // line it clashes with may stand further down in the script.
    auto fail = [&](const InputScript::Entry& e, const std::string& message) {
        error = "line " + std::to_string(e.line) + " (frame " + std::to_string(e.frame) + "): " + message;
        return false;
    };
    // Taken by non-const reference, as button events may get their position here.
    for (InputScript::Entry& entry : entries) {
        InputEvent& e = entry.event;
        switch (e.kind) {
            case InputEvent::Kind::Touch: {
                const std::string finger = "touch " + std::to_string(e.fingerId);
                const auto it = touchDown.find(e.fingerId);
                if (e.phase == TouchPhase::Began) {
                    if (it != touchDown.end())
                        return fail(entry, finger + " began while still down since line " + std::to_string(it->second));
                    touchDown[e.fingerId] = entry.line;
                } else {
                    // Moved, Stationary and both kinds of lift need a finger that is down; only a
                    // lift frees its number for a new touch.
                    if (it == touchDown.end()) return fail(entry, finger + " is not down");
                    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) touchDown.erase(it);
                }
                break;
            }
            case InputEvent::Kind::KeyDown:
                // The insert fails when the key is already in the set, so test and update are one
                // step; the release below does the same with erase.
                if (!keysDown.insert(e.key).second)
                    return fail(entry, "key " + std::string(KeyCodeName(e.key)) + " is already down");
                break;
            case InputEvent::Kind::KeyUp:
                if (keysDown.erase(e.key) == 0)
                    return fail(entry, "key " + std::string(KeyCodeName(e.key)) + " is not down");
                break;
            case InputEvent::Kind::MouseMove:
                // Follows the pointer as playback will, for the buttons that give no position.
                mouse = e.position;
                break;
            case InputEvent::Kind::MouseDown:
            case InputEvent::Kind::MouseUp: {
                const bool down = e.kind == InputEvent::Kind::MouseDown;
                // A press must be new to the set and a release must find its button there.
                if (down ? !buttonsDown.insert(e.button).second : buttonsDown.erase(e.button) == 0)
                    return fail(entry, "mouse button " + std::to_string(e.button) + (down ? " is already down" : " is not down"));
                // A button without a position acts where the pointer is.
                if (e.hasPosition) {
                    mouse = e.position;
                } else {
                    // After "mouse move 50 60", a plain "mouse down 0" presses at (50, 60). With
                    // no earlier position in the script it presses at (0, 0).
                    e.position = mouse;
                    e.hasPosition = true;
                }
                break;
            }
            default:
                break;
        }
    }
    return true;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    Parser parser;
    int line = 1;
    std::size_t start = 0;
    // The "<=" lets the text after the last newline count as a line, even when it is empty. For
    // "a\nb" the lines start at 0 and 2, and start then becomes 4, past the size of 3, which ends
    // the loop.
    while (start <= text.size()) {
        // find returns npos, the largest value, when no newline is left; min turns that into the
        // end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (!parser.Line(text.substr(start, end - start), line)) {
            error = parser.error;
            return std::nullopt;
        }
        start = end + 1;
        ++line;
    }
    // Lines may stand in any order, and a tap reaches into the next frame. The sort must be
    // stable: events of one frame keep the order they were written in, so a press stays ahead of
    // its release.
    std::stable_sort(parser.entries.begin(), parser.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    // Has to follow the sort, since it judges the order in time and not the order of the file.
    if (!Check(parser.entries, error)) return std::nullopt;
    InputScript script;
    script.entries_ = std::move(parser.entries);
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::string readError;
    // The size limit is passed to the read, so it applies before any parsing.
    const auto text = Files::ReadAllText(path, &readError, kMaxBytes);
    if (!text) {
        error = "input script: " + readError;
        return std::nullopt;
    }
    auto script = Parse(*text, error);
    // Puts the path in front of the parser's message, which already starts with the line.
    if (!script) error = "input script \"" + path + "\", " + error;
    return script;
}

// Gives out all entries up to and including this frame, so those of skipped frames arrive late but
// are not lost. The cursor only moves forward: asking for an earlier frame afterwards adds
// nothing, and so does every call after the last entry.
void InputScript::ReadFrame(std::int64_t frame, std::vector<InputEvent>& out) {
    while (next_ < entries_.size() && entries_[next_].frame <= frame) out.push_back(entries_[next_++].event);
}

}  // namespace engine

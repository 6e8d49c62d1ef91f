/*
 * Indexes one tab-separated translation text and copies single cells out of it on demand.
 * instantiate stores the text, reads the two header lines and counts the rest; loadLang then
 * records where each cell of one column lies, and getString cuts a cell out by that record. A
 * second text can replace single lines: setLangOverridesText stores it and loadLangOverrides
 * indexes it for the language loaded at that moment, so it has to run after loadLang, and again
 * after a language change. An offset is valid only for the text it was scanned from.
 */
#include "core/loc/Loc.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "core/logging/Log.h"
#include "engine/platform/AppInfo.h"

namespace Varnel {

std::shared_ptr<Loc> Loc::instance;

namespace {

// OffsetLen keeps the length in 16 signed bits, so 32767 is the longest cell it can describe;
// Entry cuts longer ones instead of letting the number wrap.
constexpr std::size_t kMaxTextLength = static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max());

// The cells after the key cell of the line starting at `start`; `next` is set past its line feed.
std::vector<std::string> HeaderCells(const std::string& text, std::size_t start, std::size_t& next) {
    std::vector<std::string> cells;
    // Reached when the text has no second line: the first call left `next` at the end of the text,
    // and the list of native names stays empty.
    if (start >= text.size()) {
        next = text.size();
        return cells;
    }
    std::size_t end = text.find('\n', start);
    next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    std::size_t cellStart = start;
    bool first = true;
    while (true) {
        const std::size_t tab = text.find('\t', cellStart);
        // The search may find a tab of a later line, or none; both mean that this cell runs to the
        // end of its own line. "key\tEnglish\tGerman\r\n" gives "English" and "German", the key
        // cell being dropped by `first`.
        const std::size_t cellEnd = tab == std::string::npos || tab > end ? end : tab;
        if (!first) cells.push_back(text.substr(cellStart, cellEnd - cellStart));
        first = false;
        // Checked after the push, so a line that ends in a tab still yields a last, empty cell and
        // the positions keep matching the columns.
        if (cellEnd == end) break;
        cellStart = cellEnd + 1;
    }
    return cells;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed because std::tolower is undefined for negative char values. Case is
    // folded byte by byte, so letters of several bytes are not folded as a unit.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Where the identifier lines begin: past the line feed that ends the second line.
std::size_t BodyStart(const std::string& text) {
    std::size_t first = text.find('\n');
    if (first == std::string::npos) return std::string::npos;
    std::size_t second = text.find('\n', first + 1);
    // May equal text.size() when nothing follows the second line; CountLines treats that as no
    // lines.
    return second == std::string::npos ? std::string::npos : second + 1;
}

// The entry of the cell that starts at `d` and ends before `terminator`, and whether it was cut.
Loc::OffsetLen Entry(const std::string& text, std::size_t d, std::size_t terminator, bool backslash, bool& cut) {
    std::size_t len = terminator - d;
    // Matters for the last column of a text with "\r\n" endings, where the scan stops at the line
    // feed and the carriage return would become part of the text.
    if (len > 0 && text[terminator - 1] == '\r') --len;
    cut = len > kMaxTextLength;
    if (cut) len = kMaxTextLength;
    Loc::OffsetLen entry;
    entry.offset = static_cast<std::int32_t>(d);
    entry.len = static_cast<std::int16_t>(len);
    entry.needsFormatting = backslash ? 1 : 0;
    return entry;
}

}  // namespace

std::shared_ptr<Loc> Loc::instantiate(const std::string& text) {
    if (instance) Log::WriteError("multiple instances of Loc(LocalizationFunctions)");
    auto loc = std::make_shared<Loc>();
    loc->allTranslations = text;
    std::size_t next = 0;
    loc->listLanguages = HeaderCells(loc->allTranslations, 0, next);
    // `next` goes in by value as the start and by reference as the result, so this call carries on
    // where the first header line ended. The order of the two calls is fixed by that.
    loc->listLanguageNativeNames = HeaderCells(loc->allTranslations, next, next);
    loc->lineCount_ = CountLines(loc->allTranslations);
    instance = loc;
    return loc;
}

int Loc::CountLines(const std::string& text) {
    // Example: two header lines followed by "a\tA\nb\tB" hold one line feed in the body and no
    // closing one, so 1 + 1 = 2. With a closing line feed it is 2 + 0, the same count.
    const std::size_t body = BodyStart(text);
    if (body == std::string::npos || body >= text.size()) return 0;
    const auto feeds = std::count(text.begin() + static_cast<std::ptrdiff_t>(body), text.end(), '\n');
    // A final line feed closes the last line; it does not open an empty one.
    const bool closed = text.back() == '\n';
    return static_cast<int>(feeds) + (closed ? 0 : 1);
}

void Loc::loadLang(int id) {
    if (id == loadedLang) return;
    if (id < 1 || id > static_cast<int>(listLanguages.size())) {
        Log::WriteError("lang id not available " + std::to_string(id));
        return;
    }
    const std::string& text = allTranslations;
    const int lines = LineCount();
    // Scanned aside: a broken column leaves the language shown so far in place.
    std::vector<OffsetLen> entries(static_cast<std::size_t>(lines));

    // BodyStart can return npos only when there are fewer than two line feeds; the line count is 0
    // then and the loop does not run.
    std::size_t lineStart = BodyStart(text);
    for (int j = 0; j < lines; ++j) {
        const bool last = j == lines - 1;
        // Line feeds do not stop the tab count: a line short of tabs takes its cell from the next.
        std::size_t pos = lineStart;
        int tabs = 0;
        // The key is column 0, so the cell of language `id` starts right after the id-th tab. For
        // "txt_play\tPlay\tSpielen" and id 2, pos stops 14 characters into the line, at the "S",
        // and the entry gets length 7.
        while (pos < text.size() && tabs < id) {
            if (text[pos] == '\t') ++tabs;
            ++pos;
        }
        bool broken = tabs < id;
        std::size_t terminator = std::string::npos;
        bool backslash = false;
        if (!broken) {
            std::size_t end = pos;
            while (end < text.size() && text[end] != '\t' && text[end] != '\n') {
                if (text[end] == '\\') backslash = true;
                ++end;
            }
            // The last line may end with the text itself. An earlier line can get there only if
            // its tab count ran on past its own line feed, so that one counts as broken.
            if (end < text.size() || last)
                terminator = end;
            else
                broken = true;
        }
        if (broken) {
            Log::WriteError("translation file is broken: language " + getLangName(id) + ", line " +
                            std::to_string(j + 3) + " (" + std::string(IdName(static_cast<ID>(j))) + ")");
            return;
        }
        bool cut = false;
        entries[static_cast<std::size_t>(j)] = Entry(text, pos, terminator, backslash, cut);
        if (cut)
            Log::WriteError("translation text too long, cut to " + std::to_string(kMaxTextLength) + " characters: " +
                            std::string(IdName(static_cast<ID>(j))));
        // Searched from the start of this line, not from the end of its cell, so a cell taken from
        // the next line does not shift the lines after it.
        const std::size_t feed = text.find('\n', lineStart);
        lineStart = feed == std::string::npos ? text.size() : feed + 1;
    }
    // Index and language number change together, after the whole column has been scanned. The
    // override index is not touched here; getString ignores it while its language number differs.
    translationOffsetLens = std::move(entries);
    loadedLang = id;
}

bool Loc::setActiveLang(const std::string& name) {
    for (std::size_t i = 0; i < listLanguages.size(); ++i) {
        if (EqualsIgnoreCase(listLanguages[i], name)) {
            // Languages are numbered from 1, list positions from 0. The result tells that the name
            // is in the table; loadLang may still have kept the previous language because of a
            // broken line.
            loadLang(static_cast<int>(i + 1));
            return true;
        }
    }
    return false;
}

int Loc::getLangId(const std::string& name) const {
    for (std::size_t i = 0; i < listLanguages.size(); ++i)
        if (listLanguages[i] == name) return static_cast<int>(i + 1);
    return 0;
}

int Loc::getSystemLanguageId() const {
    const int id = getLangId(engine::AppInfo::systemLanguage());
    // Falls back to the first language. With an empty language list this is still 1, which
    // loadLang then rejects with an error line.
    return id == 0 ? 1 : id;
}

std::string Loc::getLangName(int id) const {
    if (!isLangIdAvailable(id)) return "?";
    return listLanguages[static_cast<std::size_t>(id - 1)];
}

bool Loc::isLangIdAvailable(int id) const { return id >= 1 && id <= static_cast<int>(listLanguages.size()); }

std::string Loc::getLanguageNativeName(int id) const {
    if (id < 1 || id > static_cast<int>(listLanguageNativeNames.size())) return {};
    return listLanguageNativeNames[static_cast<std::size_t>(id - 1)];
}

int Loc::getLangIDNative(const std::string& native) const {
    for (std::size_t i = 0; i < listLanguageNativeNames.size(); ++i)
        if (listLanguageNativeNames[i] == native) return static_cast<int>(i + 1);
    return 0;
}

std::string Loc::getString(ID stringID) {
    if (stringID == ID::loc_none || !instance) return {};
    return instance->getString(static_cast<std::int32_t>(stringID));
}

std::string Loc::getString(std::int32_t stringId) const {
    const auto index = static_cast<std::size_t>(stringId);
    if (stringId < 0) return {};
    // No language loaded (or the table broke): the id's name shows which text is missing.
    if (stringId >= LineCount() || index >= translationOffsetLens.size())
        return std::string(IdName(static_cast<ID>(stringId)));
    // An override counts only if it was indexed for the language now loaded. An offset of -1 marks
    // a line without a replacement, which falls through to the main table.
    if (loadedLangOverride == loadedLang && index < translationOffsetLensOverride.size() &&
        translationOffsetLensOverride[index].offset >= 0)
        return CellText(allTranslationsOverride, translationOffsetLensOverride[index]);
    return CellText(allTranslations, translationOffsetLens[index]);
}

std::string Loc::CellText(const std::string& table, const OffsetLen& entry) const {
    std::string cell = table.substr(static_cast<std::size_t>(entry.offset), static_cast<std::size_t>(entry.len));
    if (!entry.needsFormatting) return cell;
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        // Only a backslash followed by 'n' is replaced; other backslashes, including one at the
        // very end, stay as they are. The 7 characters of Go\nNow become 6.
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(cell[i]);
        }
    }
    return out;
}

void Loc::setLangOverridesText(const std::string& text) {
    allTranslationsOverride = text;
    // The old index points into the text just replaced, so it is dropped with it. No override
    // applies until loadLangOverrides runs again.
    loadedLangOverride = 0;
    translationOffsetLensOverride.clear();
}

void Loc::loadLangOverrides() {
    // Cleared up front, so each early return below leaves no overrides at all rather than those of
    // an earlier run.
    translationOffsetLensOverride.clear();
    loadedLangOverride = 0;
    const std::string& text = allTranslationsOverride;
    if (text.empty() || loadedLang < 1) return;
    const int lines = LineCount();
    std::vector<OffsetLen> entries(static_cast<std::size_t>(lines), OffsetLen{});
    const std::size_t maxLines = text.size() / 5 + 1;
    std::size_t lineStart = 0;
    std::size_t count = 0;
    while (lineStart < text.size()) {
        if (++count > maxLines) {
            Log::WriteError("endless loop " + std::to_string(lineStart));
            return;
        }
        std::size_t lineEnd = text.find('\n', lineStart);
        const std::size_t next = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        if (lineEnd == std::string::npos) lineEnd = text.size();
        std::size_t contentEnd = lineEnd;
        if (contentEnd > lineStart && text[contentEnd - 1] == '\r') --contentEnd;
        // Blank lines, also those holding just a carriage return, are skipped and need no line
        // number.
        if (contentEnd == lineStart) {
            lineStart = next;
            continue;
        }
        const std::size_t firstTab = text.find('\t', lineStart);
        if (firstTab == std::string::npos || firstTab >= contentEnd) {
            Log::WriteError("no line number " + std::to_string(lineStart));
            return;
        }
        int index = 0;
        const char* begin = text.data() + lineStart;
        const char* end = text.data() + firstTab;
        const auto [ptr, ec] = std::from_chars(begin, end, index);
        // The whole key cell has to be a number: "12a" stops before `end`, and " 12" fails because
        // std::from_chars does not skip blanks.
        if (ec != std::errc() || ptr != end) {
            Log::WriteError("int parse failed " + text.substr(lineStart, firstTab - lineStart));
            return;
        }
        if (index < 0 || index >= lines) {
            Log::WriteError("bad line number " + std::to_string(index));
            return;
        }
        // The cell of the loaded language, counting tabs within this line.
        std::size_t pos = firstTab + 1;
        // Starts at 1 because pos is already past the first tab. For "5\tPlay\tSpielen" and
        // language 2, one more tab is skipped and entry 5 gets offset 7 and length 7.
        int tabs = 1;
        while (pos < contentEnd && tabs < loadedLang) {
            if (text[pos] == '\t') ++tabs;
            ++pos;
        }
        if (tabs < loadedLang) {
            Log::WriteError("translation file is broken - startIndex: " + std::to_string(lineStart) +
                            " line: " + std::to_string(index));
            return;
        }
        std::size_t cellEnd = pos;
        bool backslash = false;
        while (cellEnd < contentEnd && text[cellEnd] != '\t') {
            if (text[cellEnd] == '\\') backslash = true;
            ++cellEnd;
        }
        bool cut = false;
        // If an index occurs twice, the later line wins. An empty cell also gets an offset of 0 or
        // more, so it replaces the text with an empty one instead of falling back to the main
        // table.
        entries[static_cast<std::size_t>(index)] = Entry(text, pos, cellEnd, backslash, cut);
        lineStart = next;
    }
    translationOffsetLensOverride = std::move(entries);
    loadedLangOverride = loadedLang;
}

}  // namespace Varnel

/*
 * Reads the language names from the first two lines of a tab-separated text and turns names into
 * 1-based ids and back. instantiate must run before the shared table is used; loadLang then only
 * records the chosen id.
 */
#include "app/Loc.h"

#include <sstream>

#include "app/Log.h"

namespace Varnel {

std::shared_ptr<Loc> Loc::instance;

namespace {
// Splits one header line at its tabs: "key, English, German" with tabs between gives {English,
// German}. An empty cell in the middle is kept, so later names keep their column number.
std::vector<std::string> LanguageCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    bool first = true;
    while (std::getline(in, cell, '\t')) {
        // Text with CRLF line ends leaves a carriage return on the last cell, and getLangId's
        // exact comparison would then miss that name.
        if (!cell.empty() && cell.back() == '\r') cell.pop_back();
        if (!first) cells.push_back(cell);  // the first cell is the key column
        first = false;
    }
    return cells;
}
}  // namespace

std::shared_ptr<Loc> Loc::instantiate(const std::string& text) {
    // A second table is logged as an error but still replaces the first; holders of the old
    // pointer keep the old table.
    if (instance) Log::WriteError("multiple instances of Loc(LocalizationFunctions)");
    auto loc = std::make_shared<Loc>();
    std::istringstream in(text);
    std::string line;
    if (std::getline(in, line)) loc->listLanguages = LanguageCells(line);
    if (std::getline(in, line)) loc->listLanguageNativeNames = LanguageCells(line);
    instance = loc;
    return loc;
}

void Loc::loadLang(int id) {
    if (id == loadedLang) return;
    // With three languages the valid ids are 1 to 3; another id is logged and the loaded language
    // stays as it was.
    if (id < 1 || id > static_cast<int>(listLanguages.size())) {
        Log::WriteError("lang id not available " + std::to_string(id));
        return;
    }
    loadedLang = id;
}

std::string Loc::getLangName(int id) const {
    if (id < 1 || id > static_cast<int>(listLanguages.size())) return "?";
    return listLanguages[static_cast<std::size_t>(id - 1)];
}

int Loc::getLangId(const std::string& name) const {
    for (std::size_t i = 0; i < listLanguages.size(); ++i)
        if (listLanguages[i] == name) return static_cast<int>(i + 1);
    return 0;
}

}  // namespace Varnel

#pragma once
// The legacy translation table, as far as the language choice needs it: the language names of the
// table's first two lines and the loaded language. Text look-ups come with the translation table.
#include <memory>
#include <string>
#include <vector>

namespace Varnel {

class Loc {
public:
    static std::shared_ptr<Loc> instance;

    // Makes a table from the translation text and makes it the shared instance.
    static std::shared_ptr<Loc> instantiate(const std::string& text);

    std::vector<std::string> listLanguages;
    std::vector<std::string> listLanguageNativeNames;
    int loadedLang = 0;  // 1-based; 0 = none

    void loadLang(int id);
    // The name of language id (1-based), or "?" when out of range.
    std::string getLangName(int id) const;
    // The 1-based index of the exact name, 0 when absent.
    int getLangId(const std::string& name) const;
};

}  // namespace Varnel

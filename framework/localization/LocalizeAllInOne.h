#pragma once
// The localisation document "MorvaneLocalize_AllInOne":
//   {"Keys": ["home_play", ...],
//    "DataDictionary": {"English": ["Play", ...], "简体中文": ["开始", ...], ...}}
// Each language's list runs parallel to "Keys". Language order is the order of the members in the
// document: the first one is the first-ranked language. A null entry is a key without text.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace MorvaneLocalize {

// The document's text is not well-formed, or not of the shape above.
class LocalizeDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalizeAllInOne {
public:
    using Texts = std::vector<std::optional<std::string>>;

    std::vector<std::string> Keys;
    // Language name and its texts, in document order.
    std::vector<std::pair<std::string, Texts>> DataDictionary;

    // Throws LocalizeDocumentError naming what is wrong.
    static LocalizeAllInOne Parse(std::string_view json);

    // None when the document has no such language.
    const Texts* FindLanguage(std::string_view language) const;
    bool HasLanguage(std::string_view language) const { return FindLanguage(language) != nullptr; }
};

}  // namespace MorvaneLocalize

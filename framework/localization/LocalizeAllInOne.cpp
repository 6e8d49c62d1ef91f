/*
 * Reads the localisation document into plain lists, rejecting a member it reads when that has the
 * wrong JSON type. Absent or null members are accepted and leave their list empty, so an empty
 * document object parses. Whether a language has enough texts for the keys is not checked here but
 * in LocalizeImpl::KeyMapOf, when the language is loaded.
 */
#include "framework/localization/LocalizeAllInOne.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonErrorText.h"

namespace MorvaneLocalize {

namespace {

// Language order is meaningful, so members keep the document's order.
using Json = nlohmann::ordered_json;

// Treats a null member like an absent one; the pointer is into `object` and lives only as long as
// it.
const Json* Member(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

LocalizeAllInOne LocalizeAllInOne::Parse(std::string_view json) {
    Json doc;
    try {
        doc = Json::parse(json);
    } catch (const Json::parse_error& e) {
        throw LocalizeDocumentError("MorvaneLocalize_AllInOne is not valid JSON (" + engine::JsonErrorText(json, e.byte) + ")");
    }
    if (!doc.is_object()) throw LocalizeDocumentError("MorvaneLocalize_AllInOne: the document is not a JSON object");

    LocalizeAllInOne out;
    if (const Json* keys = Member(doc, "Keys")) {
        if (!keys->is_array()) throw LocalizeDocumentError("MorvaneLocalize_AllInOne: \"Keys\" is not an array");
        out.Keys.reserve(keys->size());
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const Json& key = (*keys)[i];
            if (!key.is_string())
                throw LocalizeDocumentError("MorvaneLocalize_AllInOne: \"Keys\"[" + std::to_string(i) + "] is not a string");
            out.Keys.push_back(key.get<std::string>());
        }
    }
    if (const Json* dictionary = Member(doc, "DataDictionary")) {
        if (!dictionary->is_object())
            throw LocalizeDocumentError("MorvaneLocalize_AllInOne: \"DataDictionary\" is not an object");
        for (const auto& [language, texts] : dictionary->items()) {
            if (!texts.is_array() && !texts.is_null())
                throw LocalizeDocumentError("MorvaneLocalize_AllInOne: language \"" + language + "\" is not an array");
            // A null language keeps its name and rank but gets no texts.
            Texts list;
            if (texts.is_array()) {
                list.reserve(texts.size());
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    const Json& text = texts[i];
                    if (text.is_null()) {
                        // A null text still takes its place, since text i belongs to key i: in
                        // ["Play", null, "Exit"], "Exit" must stay at index 2. It also stays
                        // distinct from "", which is a real, empty text.
                        list.emplace_back();
                    } else if (text.is_string()) {
                        list.emplace_back(text.get<std::string>());
                    } else {
                        throw LocalizeDocumentError("MorvaneLocalize_AllInOne: text " + std::to_string(i) +
                                                    " of language \"" + language + "\" is not a string");
                    }
                }
            }
            out.DataDictionary.emplace_back(language, std::move(list));
        }
    }
    return out;
}

// Compares names exactly, in document order. The result points into DataDictionary and must not be
// used once that changes.
const LocalizeAllInOne::Texts* LocalizeAllInOne::FindLanguage(std::string_view language) const {
    for (const auto& [name, texts] : DataDictionary)
        if (name == language) return &texts;
    return nullptr;
}

}  // namespace MorvaneLocalize

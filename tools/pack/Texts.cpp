/*
 * Collects the texts of all languages and checks that data refers only to keys that exist. The
 * constructor fills one table for each language and reads which fields hold keys. CheckKeys then
 * walks objects and their children, CheckFields searches the fields of a class, and CheckKey
 * compares the values found with the known keys.
 */
#include "Texts.h"

namespace pack {

Texts::Texts(const Path& folder) {
    for (const Path& file : SourceFiles(folder)) {
        Within(file.string(), [&] {
            const Json texts = ReadJson(file);
            for (const auto& [key, translations] : texts.items()) {
                if (!mKeys.insert(key).second) {
                    Fail("the key \"{}\" is already defined", key);
                }
                for (const auto& [language, text] : translations.items()) {
                    mTables[language][key] = text.get<std::string>();
                }
            }
        });
    }
    // Runs after all files are read: a language that occurs even once must have a text for each
    // key.
    for (const auto& [language, table] : mTables) {
        for (const std::string& key : mKeys) {
            if (!table.contains(key)) {
                Fail("{}: the key \"{}\" has no {} text", folder.string(), key, language);
            }
        }
    }
    // SourceFiles skips this file because of its underscore, so it is not mistaken for texts.
    // Without it no field is checked.
    if (const Path fields = folder / "_fields.json"; exists(fields)) {
        mKeyFields = Within(fields.string(), [&] { return ReadJson(fields).get<std::set<std::string>>(); });
    }
}

void Texts::CheckKeys(const Json& data) const {
    if (data.is_array()) {
        for (const Json& object : data) {
            Within(object.value("name", Json("?")).dump(), [&] { CheckKeys(object); });
        }
        return;
    }
    if (data.contains("class")) {
        CheckFields(data["class"], data);
    }
    if (data.contains("components")) {
        for (const auto& [className, fields] : data["components"].items()) {
            // Drops what follows '#', so "Label#2" is checked as "Label".
            CheckFields(className.substr(0, className.find('#')), fields);
        }
    }
    if (data.contains("children")) {
        CheckKeys(data["children"]);
    }
}

void Texts::CheckFields(const std::string& className, const Json& fields) const {
    if (!fields.is_structured()) {
        return;
    }
    for (const auto& field : fields.items()) {
        // The class name is joined to the innermost member name only, so a field matches at any
        // depth. List items have their index as the name and are usually just passed through.
        const std::string name = className + '.' + field.key();
        if (mKeyFields.contains(name)) {
            Within(name, [&] { CheckKey(field.value()); });
        } else {
            CheckFields(className, field.value());
        }
    }
}

void Texts::CheckKey(const Json& key) const {
    if (key.is_array()) {
        for (const Json& item : key) {
            CheckKey(item);
        }
    } else if (key.is_string() && !key.get<std::string>().empty() && !mKeys.contains(key)) {
        Fail("there is no text {}", key.dump());
    }
}

}  // namespace pack

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Callback.h"
#include "foundation/text/Format.h"
#include "ui/localization/Language.h"

namespace engine {
template <class T>
class Type;
}

namespace QuivaneGames::UI {

/// A language, and where its table lies.
struct LocaleData {
    static void Describe(engine::Type<LocaleData>& type);

    std::string _Name;
    Language _Language = Language::None;
    std::string _AssetName;
    /// In the source sheet; for authors only.
    int _Column = -1;
    bool _Enabled = true;
    /// Otherwise `_AssetName` is a path for the resource manager.
    bool _LoadFromResourcesFolder = false;
};

/// Turns keys into texts of the selected language. A table is one JSON object of texts; when one arrives, all
/// on a canvas get the message "OnLocalize". Lookups never fail: a missing text is shown as its key.
class Localization : public engine::Asset {
public:
    using Table = std::map<std::string, std::string>;

    static constexpr const char* kLanguagePreference = "SelectedLanguage";

    static void Describe(engine::Type<Localization>& type);

    /// Loads the table of the stored language, or else of the default one. The callback runs exactly once,
    /// with whether that worked. False when there was nothing to start loading.
    static bool Init(engine::Callback<bool> callback);
    /// Forgets the settings and the table; the next Init loads them again.
    static void DeInit();

    static std::string Get(const std::string& key) { return Get(key, key); }
    static std::string Get(const std::string& key, const std::string& defaultKey);
    /// Fills the key's text, a composite format, with the values.
    static std::string Format(const std::string& key, const std::vector<FormatArgument>& args);
    static std::string Convert(const std::string& text) { return text; }
    /// Replaces the table without telling anyone. Before the settings are loaded there is none to replace.
    static void Set(const std::string& json);

    /// English until the settings have been loaded.
    static Language LanguageCode();
    /// Loads the language's table, and remembers the language once that has worked.
    static void SetLanguageCode(Language language);
    /// The enabled ones.
    static std::vector<LocaleData> Locales();
    static const Table& Dictionary();

    Language _DefaultLanguage = Language::English;
    /// Of the source spreadsheet; for authors only.
    std::string _SheetName;
    std::string _WorkSheetName = "Sheet1";
    std::vector<LocaleData> _Locales;

private:
    static void Finish(bool success);
    static void Broadcast();

    void LoadLocalization(Language language);
    void LoadByPath(const LocaleData& locale);
    bool Apply(const std::string& json);

    static inline engine::Ref<Localization> mInstance;
    static inline engine::Callback<bool> OnReady;

    Language mLanguage = Language::None;
    Table mDictionary;
};

}  // namespace QuivaneGames::UI

/*
 * Loads one key-to-text table per language and answers lookups from it through static methods that
 * share a single loaded settings asset, mInstance. Init and SetLanguageCode both lead to
 * LoadLocalization, which takes the table from the Resources folder at once or from the resource
 * manager later. Either way the JSON passes through Apply, which swaps the table, stores the
 * language and tells the canvases, and then Finish reports the outcome. Before Init and after
 * DeInit lookups run against an empty table, so they give back the key or the caller's default.
 */
#include "ui/localization/Localization.h"

#include "content/FrameworkEventManager.h"
#include "content/ResourceManager.h"
#include "engine/assets/TextAsset.h"
#include "engine/canvas/Canvas.h"
#include "engine/device/Preferences.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames::UI {

void LocaleData::Describe(engine::Type<LocaleData>& type) {
    type.Field("_Name", &LocaleData::_Name)
        .Field("_Language", &LocaleData::_Language)
        .Field("_AssetName", &LocaleData::_AssetName)
        .Field("_Column", &LocaleData::_Column)
        .Field("_Enabled", &LocaleData::_Enabled)
        .Field("_LoadFromResourcesFolder", &LocaleData::_LoadFromResourcesFolder);
}

void Localization::Describe(engine::Type<Localization>& type) {
    type.Field("_DefaultLanguage", &Localization::_DefaultLanguage)
        .Field("_SheetName", &Localization::_SheetName)
        .Field("_WorkSheetName", &Localization::_WorkSheetName)
        .Field("_Locales", &Localization::_Locales);
}

bool Localization::Init(engine::Callback<bool> callback) {
    // Logged before the check for a loaded instance, so repeated calls are counted too.
    FrameworkEventManager::LogEvent("quelix_localization_init_started");
    if (QzDebug::CanLog(QzDebug::Mask::Resources)) {
        engine::Log::Info("Initializing localization");
    }
    if (mInstance) {
        callback(true);
        return false;
    }
    // Stored before anything is loaded, because a table in the Resources folder finishes, and runs
    // the callback, before LoadLocalization returns.
    OnReady = std::move(callback);
    mInstance = ResourceManager::LoadFromResources<Localization>("Localization");
    if (!mInstance) {
        QzDebug::LogException("Could not find Localization asset under Resources folder");
        // mInstance is still null here, so a later Init tries the asset again.
        Finish(false);
        return false;
    }
    auto stored = static_cast<Language>(engine::Preferences::GetInt(kLanguagePreference));
    // A stored language without a table, from a damaged file or another version, would show every text as
    // its key for good.
    if (stored != Language::None &&
        std::ranges::find(mInstance->_Locales, stored, &LocaleData::_Language) == mInstance->_Locales.end()) {
        QzDebug::LogError(Concat("The stored language ", static_cast<int>(stored),
                                 " has no table; the default one is used"));
        // For example, a stored 4 (Telugu) with only English and Hindi in _Locales becomes None,
        // and the default language is loaded. The _Enabled flag plays no part in this check.
        stored = Language::None;
    }
    // The result of the load reaches the caller through the callback alone; the true below says
    // only that loading was begun.
    mInstance->LoadLocalization(stored == Language::None ? mInstance->_DefaultLanguage : stored);
    return true;
}

void Localization::DeInit() {
    mInstance = nullptr;
}

std::string Localization::Get(const std::string& key, const std::string& defaultKey) {
    // Both calls of Dictionary() in this method return the same object, even without an instance,
    // so the iterators can be compared.
    const auto found = Dictionary().find(key);
    return found == Dictionary().end() ? defaultKey : found->second;
}

std::string Localization::Format(const std::string& key, const std::vector<FormatArgument>& args) {
    const auto found = Dictionary().find(key);
    try {
        // A missing key comes back unformatted, and a text that does not fit its arguments ends in
        // the handler below, which also returns the key.
        return found == Dictionary().end() ? key : FormatList(found->second, args);
    } catch (const std::exception& error) {
        QzDebug::LogException(Concat("Exception while getting value for key: ", key, ", Exception: ", error));
        return key;
    }
}

void Localization::Set(const std::string& json) {
    if (!mInstance) {
        QzDebug::LogError("Localization::Set: no localisation is loaded, so the table is dropped");
        return;
    }
    try {
        // A parse error throws before the assignment, so the old table stays in use. The language
        // and the stored preference are not touched.
        mInstance->mDictionary = ExtensionMethods::FromJson<Table>(json);
    } catch (const std::exception& error) {
        QzDebug::LogException(Concat("Failed to parse Localization text. Exception : ", error, ", ", json));
    }
}

Language Localization::LanguageCode() {
    return mInstance ? mInstance->mLanguage : Language::English;
}

void Localization::SetLanguageCode(Language language) {
    if (mInstance && language != Language::None && language != mInstance->mLanguage) {
        mInstance->LoadLocalization(language);
    }
}

std::vector<LocaleData> Localization::Locales() {
    // A copy is filtered, so the asset keeps its disabled locales.
    std::vector<LocaleData> enabled = mInstance ? mInstance->_Locales : std::vector<LocaleData>();
    std::erase_if(enabled, [](const LocaleData& locale) { return !locale._Enabled; });
    return enabled;
}

const Localization::Table& Localization::Dictionary() {
    // Gives callers a valid reference when no instance exists. Iterators into a real table do not
    // outlive the next Set or Apply, which replace its contents.
    static const Table none;
    return mInstance ? mInstance->mDictionary : none;
}

void Localization::LoadLocalization(Language language) {
    // Set before the load starts, because LoadByPath's handler compares it with its own language
    // to recognise an outdated table, and Apply stores it as the preference.
    mLanguage = language;
    const auto locale = std::ranges::find(_Locales, language, &LocaleData::_Language);
    if (locale == _Locales.end()) {
        QzDebug::LogError(Concat("The Localization asset has no entry for ", language));
        Finish(false);
    } else if (!locale->_LoadFromResourcesFolder) {
        LoadByPath(*locale);
    } else if (const auto table = ResourceManager::LoadFromResources<engine::TextAsset>(locale->_AssetName)) {
        Finish(Apply(table->Text()));
    } else {
        QzDebug::LogError("Failed to load Localization file: " + locale->_AssetName);
        Finish(false);
    }
}

void Localization::LoadByPath(const LocaleData& locale) {
    // The language is copied into the handler, since mLanguage may have changed by the time the
    // events come.
    const auto onEvent = [this, language = locale._Language](ResourceEvent event, const std::string& path,
                                                             const ResourceObject& loaded, const std::any&) {
        if (event == ResourceEvent::PROGRESS) {
            return;
        }
        if (event == ResourceEvent::ERROR) {
            QzDebug::LogError("Failed to load Localization file: " + path);
        } else {
            QzDebug::Log("Loaded Localization file " + path, QzDebug::Mask::Resources);
            ResourceManager::Unload(path);
        }
        // Another language may have been chosen while this table was on its way.
        if (language == mLanguage) {
            // If Hindi is chosen while English is loading, the English table is neither applied
            // nor reported, and a waiting Init callback gets the outcome of the Hindi load.
            Finish(event == ResourceEvent::COMPLETE && Apply(loaded.data));
        }
    };
    ResourceManager::Load(locale._AssetName, {this, onEvent}, ResourceType::Text);
}

bool Localization::Apply(const std::string& json) {
    if (json.empty()) {
        return false;
    }
    try {
        // Parsing comes first: if it throws, the old table, the preference and the texts on screen
        // all stay as they were.
        mDictionary = ExtensionMethods::FromJson<Table>(json);
    } catch (const std::exception& error) {
        QzDebug::LogError(Concat("May be failed to parse Localization file, retrying : , ", error));
        return false;
    }
    engine::Preferences::SetInt(kLanguagePreference, static_cast<int>(mLanguage));
    // Sent after the table is replaced, because receivers such as UILocalize look their texts up
    // again straight away.
    Broadcast();
    return true;
}

void Localization::Broadcast() {
    for (const engine::Ref<engine::Canvas>& canvas : engine::Scene::FindAll<engine::Canvas>()) {
        if (canvas) {
            // The name must match the one under which UILocalize::Describe registers its method.
            canvas->Owner()->Send("OnLocalize", {}, engine::Reach::Down, engine::Receiver::Optional);
        }
    }
}

void Localization::Finish(bool success) {
    // OnReady is emptied before the call, so a later language change cannot run the same callback
    // again, and a callback stored during the call is not wiped.
    std::exchange(OnReady, nullptr)(success);
}

}  // namespace QuivaneGames::UI

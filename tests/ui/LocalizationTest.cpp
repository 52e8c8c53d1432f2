/*
 * Drives the localisation service through start-up, language changes, lookups and failures, and
 * checks the labels and skins that depend on it. Restart tears the service down, starts it again
 * and returns what the start-up callback heard, so a test first damages a setting or a stored
 * preference and then restarts to see the effect. The tests hold to one idea: whatever is missing,
 * the callback gets a single answer and a lookup still returns some text.
 */
#include "ui/localization/Localization.h"

#include "content/ResourceManager.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/ContentFolder.h"
#include "engine/canvas/Image.h"
#include "engine/device/Preferences.h"
#include "foundation/QzDebug.h"
#include "support/UiTest.h"
#include "ui/localization/FontManager.h"
#include "ui/localization/UiSkin.h"

namespace QuivaneGames {
namespace {

using engine::Preferences;
using engine::Ref;
using engine::Text;
using testing::ElementsAre;

class LocalizationTest : public test::UiTest {
protected:
    /// Starts localisation afresh and returns all that its callback heard.
    std::vector<bool> Restart() {
        Localization::DeInit();
        mAnswers.clear();
        // Start-up may have to fetch a table, so the answer can come frames later. The old answers
        // are cleared before this call so that an answer given at once is not lost.
        Localization::Init({this, [this](bool success) { mAnswers.push_back(success); }});
        EXPECT_TRUE(Await([this] { return !mAnswers.empty(); }));
        // The extra frames give a wrong second answer time to arrive; the tests compare the whole
        // list.
        RunFrames(3);
        return mAnswers;
    }

    // The reference leads into the settings asset itself, so a change made through it takes effect
    // at the next Restart.
    static LocaleData& English() {
        return engine::BuiltInResources::Load<Localization>("Localization")->_Locales[0];
    }

    std::vector<bool> mAnswers;
};

TEST_F(LocalizationTest, TheLanguageIsRememberedAndLabelsFollowIt) {
    Start();
    EXPECT_EQ(Preferences::GetInt("SelectedLanguage"), 1);
    // The first label names its key in the component; the other two have none and use their own
    // text as the key.
    const auto labels = Build(R"({"children": [
        {"components": {"Text": {}, "UILocalizeRLB": {"key": "yes"}}},
        {"components": {"Text": {"text": "no"}, "UILocalize": {}}},
        {"components": {"Text": {"text": "close"}, "UILocalizeRLB": {}}}]})",
                              MakeCanvas())
                            ->GetComponentsInChildren<Text>();
    RunFrames();
    EXPECT_EQ(labels[1]->GetText(), "No");
    EXPECT_EQ(labels[0]->GetFont(), FontManager::GetFont(Language::English));

    // An inactive label misses the change of language and has to catch up when it is switched on
    // again.
    labels[2]->Owner()->SetActive(false);
    UseLanguage(Language::Hindi);
    labels[2]->Owner()->SetActive(true);
    EXPECT_EQ(labels[0]->GetText(), "हाँ");
    EXPECT_EQ(labels[1]->GetText(), "नहीं");
    EXPECT_EQ(labels[2]->GetText(), "बंद करें");

    // The service was torn down in between, so Hindi can only come from the stored preference.
    EXPECT_THAT(Restart(), ElementsAre(true));
    EXPECT_EQ(Localization::LanguageCode(), Language::Hindi);
    UseLanguage(Language::Telugu);
    EXPECT_THAT(mAnswers, ElementsAre(true)) << "start-up was told twice";
}

TEST_F(LocalizationTest, ATableIsFetchedByPathAndDroppedWhenAnotherLanguageOvertakesIt) {
    Start();
    support::LoopbackServer server;
    Publish(server, {{"english.json", R"({"yes": "Aye"})"}});
    English()._AssetName = "english.json";
    English()._LoadFromResourcesFolder = false;
    EXPECT_THAT(Restart(), ElementsAre(true));
    EXPECT_EQ(Localization::Get("yes"), "Aye");

    // English is current, so Telugu comes first to make English a real change that starts a fetch.
    // Hindi is then chosen while that fetch is still under way.
    for (const Language language : {Language::Telugu, Language::English, Language::Hindi}) {
        Localization::SetLanguageCode(language);
    }
    // If the table had arrived already, the rest would prove nothing about a late one, hence the
    // assertion.
    ASSERT_TRUE(ResourceManager::GetLoadingResource("english.json"));
    ASSERT_TRUE(Await([] { return !ResourceManager::GetLoadingResource("english.json"); }));
    // Had the late English table been applied, this would read "Aye".
    EXPECT_EQ(Localization::Get("yes"), "हाँ");
}

TEST_F(LocalizationTest, StartUpHearsOfEveryFailure) {
    Start();
    English()._AssetName = "Locale_Missing";
    EXPECT_THAT(Restart(), ElementsAre(false));

    // The first half fails on a built-in table, this one on a fetched table, which answers through
    // another path.
    English()._AssetName = "missing.json";
    English()._LoadFromResourcesFolder = false;
    EXPECT_THAT(Restart(), ElementsAre(false));
}

TEST_F(LocalizationTest, AStoredLanguageWithoutATableGivesWayToTheDefault) {
    Start();
    // One number is below the range and two have no table. The preference is corrected as well, so
    // the next start does not meet the bad value again.
    for (const int damaged : {99, -1, 5}) {
        Preferences::SetInt("SelectedLanguage", damaged);
        EXPECT_THAT(Restart(), ElementsAre(true)) << damaged;
        EXPECT_EQ(Localization::LanguageCode(), Language::English) << damaged;
        EXPECT_EQ(Localization::Get("yes"), "Yes") << damaged;
        EXPECT_EQ(Preferences::GetInt("SelectedLanguage"), 1) << damaged;
    }
}

TEST_F(LocalizationTest, WithoutItsSettingsStartUpGoesOnAndKeysAreShown) {
    // Start is left out here, because the folder has to be switched before any settings are
    // loaded.
    engine::ContentFolder::Use("no-such-content");
    EXPECT_THAT(Restart(), ElementsAre(false));
    EXPECT_EQ(Localization::Get("yes"), "yes");

    Localization::Set(R"({"yes": "Aye"})");
    // With nothing loaded, Set leaves no table behind. It gives up before it reads the text, so
    // the log names the missing localisation and no parse failure.
    EXPECT_EQ(Localization::Get("yes"), "yes");
    EXPECT_THAT(QzDebug::GetLogString(), testing::HasSubstr("no localisation is loaded"));
    EXPECT_THAT(QzDebug::GetLogString(), testing::Not(testing::HasSubstr("Failed to parse")));
}

TEST_F(LocalizationTest, LookupsNeverFail) {
    Start();
    Localization::Set(R"({"won": "{0} won {1:0.#}", "broken": "{2}"})");
    // A text that does not parse leaves the table from the line above in place, which the next
    // lookup depends on.
    Localization::Set("{not a table");
    EXPECT_EQ(Localization::Format("won", {"Asha", 2.54}), "Asha won 2.5");
    // The pattern asks for a third argument and gets one, so the key is returned in place of the
    // text.
    EXPECT_EQ(Localization::Format("broken", {1}), "broken");
    // A missing key comes back as it stands, with its placeholder unfilled.
    EXPECT_EQ(Localization::Format("missing {0}", {1}), "missing {0}");
    EXPECT_EQ(Localization::Get("missing", "fallback"), "fallback");
    EXPECT_TRUE(mLog.Contains("Failed to parse Localization text"));
    EXPECT_TRUE(mLog.Contains("Exception while getting value for key: broken"));
}

TEST_F(LocalizationTest, ASkinLeavesWhatIsOverridden) {
    Start();
    const auto button = Build(R"({
        "components": {"Image": {"color": "#f00"}, "Button": {},
                       "UiSkinHandler": {"_SkinName": "Primary", "_OverrideFontSize": true}},
        "children": [{"components": {"Text": {"fontSize": 20}}}]})");
    const Skin& skin = *UiSkinData::GetSkin("Primary");
    const Ref<Text> label = button->GetComponentInChildren<Text>();
    EXPECT_EQ(button->GetComponent<engine::Image>()->GetSprite(), skin._ButtonSprite);
    // The red is replaced by white so that the skin's sprite shows in its own colours. Only the
    // font size is marked as overridden, so it alone keeps its value on the label.
    EXPECT_EQ(button->GetComponent<engine::Image>()->GetColor(), engine::Color::kWhite);
    EXPECT_EQ(label->GetColor(), skin._TextColor);
    EXPECT_TRUE(label->Style().bold);
    EXPECT_EQ(label->FontSize(), 20);

    // Skin names are compared with case, so "primary" does not find "Primary".
    Build(R"({"components": {"UiSkinHandler": {"_SkinName": "primary"}}})");
    EXPECT_THAT(mLog.Problems(), ElementsAre("Could not find skin primary"));
}

}  // namespace
}  // namespace QuivaneGames

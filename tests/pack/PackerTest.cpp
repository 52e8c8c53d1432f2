/*
 * Packs small source trees in temporary folders and checks either the resulting version list or
 * the error thrown. A Project keeps its source, output and cache folders between calls to Pack, so
 * a second call works on the old sources plus the new ones, with the cache of the first. Two
 * projects with equal sources must agree, and a faulty tree must fail with a message that helps to
 * find the mistake.
 */
#include "tools/pack/Packer.h"

#include "engine/core/Files.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace {

using Sources = std::map<std::string, std::string>;

// The tag is left open: users append the content and the closing tag, and on its own it serves as
// the drawing that is not XML.
const std::string kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)";

/// Packs in a folder of its own.
class Project {
public:
    void Pack(const Sources& sources) {
        for (const auto& [name, text] : sources) {
            engine::Files::Write(mFolder.Path() / "source" / name, text);
        }
        // Pack is given only the output and cache folders, so it finds the sources through the
        // working directory, which the whole process shares. Each call therefore sets it again.
        std::filesystem::current_path(mFolder.Path() / "source");
        pack::Pack(mFolder.Path() / "output", mFolder.Path() / "cache");
    }

    std::string Versions() const {
        return engine::Files::ReadText(mFolder.Path() / "output/Data/version_list.json");
    }

private:
    test::TempFolder mFolder;
};

TEST(PackerTest, SameSourcesGiveSameHashesAndAChangeInASharedFileIsNoticed) {
    const Sources sources{{"bundles/a/Dot.svg", kSvg + R"(<use href="_parts.svg#dot"/></svg>)"},
                          {"bundles/a/_parts.svg", kSvg + R"(<circle id="dot" r="4"/></svg>)"},
                          {"bundles/a/Hiss.sound", "synth 0.1 whitenoise"}};
    Project first;
    Project second;
    first.Pack(sources);
    second.Pack(sources);
    EXPECT_EQ(first.Versions(), second.Versions());

    // Dot.svg keeps its text and the cache is already filled, so a packer that looked at Dot.svg
    // alone would reuse the old result.
    second.Pack({{"bundles/a/_parts.svg", kSvg + R"(<circle id="dot" r="6"/></svg>)"}});
    EXPECT_NE(first.Versions(), second.Versions());
}

TEST(PackerTest, MistakesAreReportedWithFileAndPlace) {
    const std::string menu = "bundles/a/Menu.template.json";
    const std::pair<std::string, std::string> row{"parts/Row.template.json",
                                                  R"({"children": [{"name": "Icon"}]})"};
    // The second of each pair is a regular expression searched for anywhere in the message, hence
    // the escaped dollar in the first case.
    const std::vector<std::pair<Sources, std::string>> cases{
        {{{menu, R"({"children": [{"name": "Top", "active": "$nope"}]})"}},
         R"(Menu.template.json: "Top": \$nope)"},
        {{{menu, R"({"template": "parts/Roww"})"}, row}, "Menu.template.json.*parts/Roww"},
        {{{menu, R"({"template": "parts/Row", "with": {"x": 1}})"}, row},
         "Menu.template.json.*parameter \"x\""},
        {{{menu, R"({"template": "parts/Row", "overrides": {"Ikon": {}}})"}, row},
         "Menu.template.json.*Ikon"},
        {{{menu, R"({"children": [{"template": "a/Menu"}]})"}}, "contains itself"},
        {{{menu, R"({"name": "A", "name": "B"})"}}, "Menu.template.json.*twice"},
        {{{menu, "{}"}, {"bundles/a/Menu.txt", ""}}, "Menu.txt.*taken by"},
        {{{menu, R"({"active": "$a"})"}, {"theme/t.json", R"({"a": "$b", "b": "$a"})"}}, "defined by itself"},
        {{{menu, R"({"components": {"Label": {"key": "helo"}}})"},
          {"texts/_fields.json", R"(["Label.key"])"}},
         "Menu.template.json.*Label.key.*helo"},
        {{{menu, R"({"components": {"Label#2": {"key": "helo"}}})"},
          {"texts/_fields.json", R"(["Label.key"])"}},
         "Label.key.*helo"},
        {{{"texts/t.json", R"({"a": {"English": "", "Hindi": ""}, "b": {"English": ""}})"}},
         "\"b\" has no Hindi"},
        {{{"bundles/a/A.atlas.json", R"({"x": "b/B"})"},
          {"bundles/b/B.atlas.json", R"({"x": "a/A@SpriteAtlas"})"}},
         "depend on each other"},
        {{{"builtin/Bad.svg", kSvg}}, "Bad.svg.*not XML"},
        {{{"builtin/Bad.sound", "synth 0.1 sine 440 nonsense"}}, "Bad.sound.*sox"},
    };
    for (const auto& testCase : cases) {
        // A new project for each case keeps out the sources and cache of the cases before it.
        EXPECT_THAT([&] { Project().Pack(testCase.first); },
                    testing::ThrowsMessage<std::runtime_error>(testing::ContainsRegex(testCase.second)));
    }
}

}  // namespace

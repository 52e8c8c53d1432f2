/*
 * Checks the file, cache, XML and media-kind helpers against real files in a temporary folder. The
 * fixture points the device's data folder into it and hands the helpers two callbacks that note
 * cache changes in a list. Tests write through one helper, read through another and compare files,
 * preferences, that list or the engine log.
 */
#include "engine/core/OrderedMap.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "foundation/Errors.h"
#include "foundation/FileUtilities.h"
#include "foundation/Utilities.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace QuivaneGames {
namespace {

using testing::ElementsAre;

struct Profile {
    void DescribeJson(JsonRecord& json) {
        json.Member("name", name).Member("scores", scores).Member("tags", tags);
    }
    bool operator==(const Profile&) const = default;

    std::string name;
    std::vector<int> scores;
    engine::StringMap tags;
};

class DataFiles : public test::EngineTest {
protected:
    DataFiles() {
        engine::Device::Facts().dataFolder = mData;
        FileUtilities::SetCacheTable(
            {.add = [this](const std::string& name) { mCacheChanges.push_back('+' + name); },
             .remove = [this](const std::string& name) { mCacheChanges.push_back('-' + name); }});
    }

    // Must stand before mData, which is built from its path: members are initialized in the order
    // of declaration.
    test::TempFolder mFolder;
    const std::string mData = mFolder.Path() / "data";
    const engine::Bytes mBytes{1, 0, 2};
    std::vector<std::string> mCacheChanges;
};

TEST_F(DataFiles, AreFoundByNameOrByPath) {
    FileUtilities::WriteToFile("a/b/c.bin", mBytes);
    EXPECT_EQ(FileUtilities::ReadBytes("a/b/c.bin"), mBytes);
    EXPECT_EQ(FileUtilities::ReadBytes(mData + "/a/b/c.bin"), mBytes);
    EXPECT_FALSE(FileUtilities::ReadBytes("a/b"));

    FileUtilities::WriteToFile(mData + "/a/note.txt", "\xEF\xBB\xBFhello");
    EXPECT_TRUE(FileUtilities::HasBOM(mData + "/a/note.txt"));
    EXPECT_EQ(FileUtilities::ReadFromFile("a/note.txt"), "hello");
    // The digest is that of the bare word, so the byte order mark is left out of the hash too.
    EXPECT_EQ(FileUtilities::GetMD5OfFile(mData + "/a/note.txt"), FileUtilities::GetMD5OfText("hello"));
    EXPECT_EQ(FileUtilities::GetMD5OfFile(mData + "/none"), "NA");

    // The pattern reaches files in nested folders: it matches a/b/c.bin, hence 1, and leaves
    // note.txt and the emptied folder in place.
    EXPECT_EQ(FileUtilities::CleanDirectory(mData, "*.b?n"), 1);
    EXPECT_EQ(FileUtilities::CleanDirectory(mData + "/none", "*"), 0);
    EXPECT_TRUE(FileUtilities::IsDirectory(mData + "/a/b"));
    EXPECT_TRUE(FileUtilities::FileExists("a/note.txt"));
}

TEST_F(DataFiles, ANameCannotLeaveTheDataFolder) {
    const std::string outside = mFolder.Path() / "outside";
    FileUtilities::WriteToFile(outside, "kept");
    // The second name steps through a, so the folder must exist for that path to lead anywhere.
    FileUtilities::CreateDirectoryRecursively(mData + "/a");
    for (const std::string& name : {std::string("../outside"), std::string("a/../../outside"), outside}) {
        EXPECT_FALSE(FileUtilities::WriteToFile(name, mBytes));
        EXPECT_FALSE(FileUtilities::FileExists(name));
        EXPECT_THROW(FileUtilities::ReadFromFile(name), engine::FileError);
        EXPECT_THROW(FileUtilities::Delete(name), engine::FileError);
    }
    EXPECT_EQ(engine::Files::ReadText(outside), "kept");
}

TEST_F(DataFiles, OnlyWhatWasStoredCountsAsCached) {
    FileUtilities::AddToCache("file", mBytes);
    // By now file is a plain file, so nothing can be stored below it, and a failed store sends no
    // notice.
    FileUtilities::AddToCache("file/blocked", mBytes);
    FileUtilities::AddToCache("text", std::string("words"));
    EXPECT_THAT(mCacheChanges, ElementsAre("+file", "+text"));
    EXPECT_EQ(engine::Preferences::GetString("text"), "words");
}

TEST_F(DataFiles, XmlReadsBackAndABadCachedCopyIsDropped) {
    // Markup characters, a key that is no valid XML name and a value of one space would suffer
    // from careless writing or trimming; the empty profile covers members without content.
    for (const Profile& profile : {Profile{"<A & ₹>", {3}, {{"2 words", " "}}}, Profile{}}) {
        EXPECT_EQ(FileUtilities::Deserialize<Profile>(FileUtilities::Serialize(profile)), profile);
    }
    FileUtilities::WriteToXMLFile(Profile{"Asha"}, "profile.xml");
    EXPECT_EQ(FileUtilities::Deserialize<Profile>(FileUtilities::ReadFromFile("profile.xml")),
              Profile{"Asha"});
    EXPECT_THAT(FileUtilities::SerializeToXMLWithUTF8(Profile{}), testing::HasSubstr(R"(encoding="utf-8")"));
    EXPECT_FALSE(FileUtilities::Deserialize<Profile>("<Other/>"));
    EXPECT_THROW(FileUtilities::DeserializeFromXml<Profile>("<", "", true), FormatError);
    EXPECT_FALSE(FileUtilities::DeserializeFromXml<Profile>("<", "absent", true));

    engine::Preferences::SetString("stored", "<");
    EXPECT_THROW(FileUtilities::DeserializeFromXml<Profile>("<", "stored", false), FormatError);
    EXPECT_FALSE(engine::Preferences::HasKey("stored"));
    // A removal is noted for absent too, though the test stored nothing under it. For stored, the
    // copy is gone although the call raised.
    EXPECT_THAT(mCacheChanges, ElementsAre("-absent", "-stored"));
}

TEST_F(DataFiles, TheExtensionTellsTheKind) {
    // Queries and fragments go before the extension is sought: in 7.png?sig=a.b&exp=9#top the last
    // dot is in the query. Dots in a host or folder name do not count either, and a web address
    // without an extension is taken for an image.
    const struct {
        std::string_view name;
        MimeTypeId kind;
    } known[] = {{"photo.jpeg", MimeTypeId::Images},
                 {"photo.PNG", MimeTypeId::Images},
                 {"https://a.invalid/avatars/7.png?sig=a.b&exp=9#top", MimeTypeId::Images},
                 {"https://a.invalid/avatars/7", MimeTypeId::Images},
                 {"https://cdn.a.invalid", MimeTypeId::Images},
                 {"https://a.invalid/terms.Pdf#page=2", MimeTypeId::Pdf},
                 {"clips/Intro.MP4", MimeTypeId::Video},
                 {"data.json", MimeTypeId::None},
                 {"sounds.v2/dice.ogg", MimeTypeId::Audio}};
    for (const auto& [name, kind] : known) {
        EXPECT_EQ(Utilities::GetMimeTypeId(name), kind) << name;
    }
    EXPECT_EQ(Utilities::GetMimeType("https://a.invalid/avatars/7.JPG?v=1"), "image/*");
    EXPECT_EQ(Utilities::GetAudioType("a.b/Dice.Ogg"), AudioType::OggVorbis);
    // data.json gives None as well, but as a listed extension it logs nothing.
    EXPECT_TRUE(mLog.Problems().empty());

    // Only a whole extension counts: a piece of a listed one is unknown.
    for (std::string_view name : {"photo.pn", "photo.jp", "photo.png.gz", "notes.txt"}) {
        EXPECT_EQ(Utilities::GetMimeTypeId(name), MimeTypeId::None) << name;
        EXPECT_TRUE(mLog.Contains("Failed to get MimeType for " + std::string(name))) << name;
    }
}

TEST_F(DataFiles, AChangeIsReportedOnce) {
    // A key seen for the first time counts as changed; its value is then remembered.
    EXPECT_TRUE(Utilities::HasChanged("key", "one"));
    EXPECT_FALSE(Utilities::HasChanged("key", "one"));
    EXPECT_TRUE(Utilities::HasChanged("key", "two"));
    EXPECT_FALSE(Utilities::HasChanged("key", "two"));
}

}  // namespace
}  // namespace QuivaneGames

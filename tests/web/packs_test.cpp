// The packages the page fetches per scene: what goes in comes out, a damaged
// file is named and left out while its neighbours are kept, and a package or
// index that could write outside the app's folder is refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/web/pack_format.h"
#include "platform/web/scene_packs.h"
#include "tests/kit/temp_dir.h"

namespace {
using platform::PackFile;
using Bytes = std::vector<uint8_t>;

Bytes Of(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The tests below rely on this order and on the texts inside. The last file has no bytes, to show
// that an empty file is carried, written out and reported like the others.
const std::vector<PackFile> kFiles = {
    {"assets/scenes/Album.json", Of("{\"objects\": []}")},
    {"baked/voices/letter_A.ogg", Of("OggS voice bytes")},
    {"baked/sprites/empty.png", {}},
};

// Where the bytes of a file start in the package.
size_t Where(const Bytes& pack, const std::string& text) {
    // The text must be in the package: when it is not, search returns the end and the result is
    // the package's size, which is no valid index for the callers that change a byte there. File
    // bytes are stored as they are, so a plain search finds them.
    const auto it = std::search(pack.begin(), pack.end(), text.begin(), text.end());
    return size_t(it - pack.begin());
}

TEST(Pack, FilesComeOutAsTheyWentIn) {
    const Bytes pack = platform::WritePack(kFiles);
    platform::PackReport report;
    std::string error;
    ASSERT_TRUE(platform::ReadPack(pack.data(), pack.size(), report, error)) << error;
    EXPECT_TRUE(report.damaged.empty());
    // This stops the test on a wrong count, as the loop indexes both lists together and expects
    // the order to be kept.
    ASSERT_EQ(report.files.size(), kFiles.size());
    for (size_t i = 0; i < kFiles.size(); ++i) {
        EXPECT_EQ(report.files[i].path, kFiles[i].path);
        EXPECT_EQ(report.files[i].bytes, kFiles[i].bytes);
    }
}

TEST(Pack, ADamagedFileIsNamedAndItsNeighboursKept) {
    Bytes pack = platform::WritePack(kFiles);
    // Flips one bit, turning the v into V. The length stays the same, so the places of the other
    // files still hold and only this file's checksum fails.
    pack[Where(pack, "voice bytes")] ^= 0x20;
    platform::PackReport report;
    std::string error;
    // A damaged file does not make the read fail: the result is still true, and callers have to
    // look at report.damaged to learn of it.
    ASSERT_TRUE(platform::ReadPack(pack.data(), pack.size(), report, error)) << error;
    ASSERT_EQ(report.damaged.size(), 1u);
    EXPECT_EQ(report.damaged[0],
              "baked/voices/letter_A.ogg: its bytes are damaged (checksum mismatch)");
    ASSERT_EQ(report.files.size(), 2u);
    EXPECT_EQ(report.files[0].path, "assets/scenes/Album.json");
    EXPECT_EQ(report.files[1].path, "baked/sprites/empty.png");

    // Cut short: the files past the cut are named, the ones before it kept.
    const Bytes whole = platform::WritePack(kFiles);
    // The cut falls inside the second file, after the five bytes of "OggS ", so the index and the
    // first file are whole.
    const Bytes cut(whole.begin(), whole.begin() + long(Where(whole, "voice bytes")));
    // The report still holds the first read's results. The counts below are those of this read
    // alone, so a successful read replaces what was there.
    ASSERT_TRUE(platform::ReadPack(cut.data(), cut.size(), report, error)) << error;
    ASSERT_EQ(report.files.size(), 1u);
    EXPECT_EQ(report.files[0].path, "assets/scenes/Album.json");
    ASSERT_EQ(report.damaged.size(), 2u);
    EXPECT_NE(report.damaged[0].find("letter_A.ogg: the package is cut short"), std::string::npos);
    // Even a file of no bytes counts as cut off when its place lies past the end of the data.
    EXPECT_NE(report.damaged[1].find("empty.png: the package is cut short"), std::string::npos);
}

TEST(Pack, UnusablePackagesAreRefusedWhole) {
    const Bytes good = platform::WritePack(kFiles);
    // Builds a package by hand with any index text: the eight-letter mark, the version 1, the
    // index length, then the index, with no file bytes after it.
    auto withIndex = [](const std::string& index) {
        Bytes b = Of("KIDSPACK");
        // Both numbers take four bytes, lowest byte first: a length of 300 would be written as 44,
        // 1, 0, 0.
        for (uint32_t v : {1u, uint32_t(index.size())})
            for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
        b.insert(b.end(), index.begin(), index.end());
        return b;
    };
    Bytes otherVersion = good;
    // Byte 8 follows the eight-letter mark and is the lowest byte of the version, so the package
    // now claims version 2 while the rest stays valid.
    otherVersion[8] = 2;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    // The cut at 30 bytes keeps the 16-byte header and 14 bytes of the index. The entries with
    // forbidden paths have size 0 and crc 0, which is the right CRC-32 of no bytes, so the path is
    // the only reason to refuse them.
    const std::vector<Case> cases = {
        {"Empty", {}, "not a package"},
        {"AWebPage", Of("<!doctype html><html>not found</html>"), "not a package"},
        {"OtherVersion", otherVersion, "version 2"},
        {"CutInsideTheIndex", Bytes(good.begin(), good.begin() + 30), "cut short inside its index"},
        {"IndexNotJson", withIndex("{\"files\": [}"), "index is damaged"},
        {"EntryWithoutChecksum", withIndex(R"({"files": [{"path": "a", "offset": 0, "size": 0}]})"),
         "lacks its path, place or checksum"},
        {"PathOutsideTheApp",
         withIndex(R"({"files": [{"path": "../etc/x", "offset": 0, "size": 0, "crc": 0}]})"),
         "may not write: '../etc/x'"},
        {"AbsolutePath",
         withIndex(R"({"files": [{"path": "/etc/x", "offset": 0, "size": 0, "crc": 0}]})"),
         "may not write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PackReport report;
        // A marker that must survive: a refused read leaves the caller's report as it was, unlike
        // a successful one, which overwrites it.
        report.damaged = {"left alone"};
        std::string error;
        EXPECT_FALSE(platform::ReadPack(c.bytes.data(), c.bytes.size(), report, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(report.damaged, std::vector<std::string>{"left alone"});
    }
}

// Writing and reading share one checksum function, so a wrong one could still pass the tests
// above. This is the well-known check value of CRC-32 for these nine digits, which ties the
// function to the standard.
TEST(Pack, ChecksumIsTheUsualCrc32) {
    const Bytes text = Of("123456789");
    EXPECT_EQ(platform::Crc32(text.data(), text.size()), 0xCBF43926u);
}

// A package is known by its position in "packs": Album is 0 and Game is 1. Those are the numbers
// that Missing returns and Install takes.
const char* const kIndex = R"({
  "packs": [{"name": "Album", "file": "packs/Album.pack", "bytes": 10},
            {"name": "Game", "file": "packs/Game.pack", "bytes": 20}],
  "scenes": {"Album": ["Album"], "Game": ["Album", "Game"]}})";

TEST(ScenePacks, AScenesPackagesAreFetchedUntilTheyAreHere) {
    platform::ScenePacks packs;
    std::string error;
    ASSERT_TRUE(packs.ParseIndex(kIndex, error)) << error;
    // Game needs both packages and Album only the first, so installing package 0 later completes
    // Album and leaves Game waiting for 1.
    EXPECT_EQ(packs.Missing("Game", "en"), (std::vector<size_t>{0, 1}));
    EXPECT_EQ(packs.Missing("Album", "en"), std::vector<size_t>{0});
    // The first download's scenes are not listed: nothing to fetch.
    EXPECT_TRUE(packs.Missing("Logo", "en").empty());

    TempDir dir;
    Bytes pack = platform::WritePack(kFiles);
    pack[Where(pack, "voice bytes")] ^= 0x20;
    std::vector<std::string> damaged;
    // The index gives this package 10 bytes and the data is longer, yet Install accepts it, so
    // that figure is not held against the real size.
    ASSERT_TRUE(packs.Install(0, pack.data(), pack.size(), dir.Path(), damaged, error)) << error;
    EXPECT_EQ(damaged.size(), 1u);
    // The package counts as here although one of its files was damaged, so it is not listed for
    // fetching again.
    EXPECT_EQ(packs.Missing("Game", "en"), std::vector<size_t>{1});
    EXPECT_TRUE(packs.Missing("Album", "en").empty());
    std::ifstream scene(dir.File("assets/scenes/Album.json"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(scene), {}), "{\"objects\": []}");
    EXPECT_TRUE(std::filesystem::exists(dir.File("baked/sprites/empty.png")));
    // The damaged file is not written: its loader reports it missing, never half read.
    EXPECT_FALSE(std::filesystem::exists(dir.File("baked/voices/letter_A.ogg")));

    // A package that is not one is not taken as here.
    const Bytes page = Of("<html>");
    // The failed install changes nothing in the list: package 1 stays missing and can be fetched
    // again.
    EXPECT_FALSE(packs.Install(1, page.data(), page.size(), dir.Path(), damaged, error));
    EXPECT_EQ(packs.Missing("Game", "en"), std::vector<size_t>{1});
}

// Voices of a language come only while it is chosen: a scene needs its
// package of the chosen language and never another's, and the background
// fetch lists the same.
TEST(ScenePacks, OnlyTheChosenLanguagesVoicesAreNeeded) {
    platform::ScenePacks packs;
    std::string error;
    ASSERT_TRUE(packs.ParseIndex(R"({
      "packs": [{"name": "Album", "file": "packs/Album.pack", "bytes": 10},
                {"name": "Album.fr", "file": "packs/Album.fr.pack", "bytes": 3, "language": "fr"},
                {"name": "Album.de", "file": "packs/Album.de.pack", "bytes": 3, "language": "de"},
                {"name": "Game", "file": "packs/Game.pack", "bytes": 20}],
      "scenes": {"Album": ["Album", "Album.fr", "Album.de"], "Game": ["Game"]}})",
                                 error))
        << error;
    EXPECT_EQ(packs.Packs()[1].language, "fr");
    // No package is marked "en", so an English player needs just the unmarked one. A package
    // without a language is needed whatever the choice.
    EXPECT_EQ(packs.Missing("Album", "en"), std::vector<size_t>{0});
    EXPECT_EQ(packs.Missing("Album", "fr"), (std::vector<size_t>{0, 1}));
    EXPECT_EQ(packs.Missing("Album", "de"), (std::vector<size_t>{0, 2}));
    // Pending covers the packages of all scenes in index order, leaving out those already here and
    // those of other languages. For English that drops 1 and 2; for French only 2.
    EXPECT_EQ(packs.Pending("en"), (std::vector<size_t>{0, 3}));
    EXPECT_EQ(packs.Pending("fr"), (std::vector<size_t>{0, 1, 3}));

    // The language changed after the album came: only its new voices are missing.
    TempDir dir;
    const Bytes pack = platform::WritePack(kFiles);
    std::vector<std::string> damaged;
    ASSERT_TRUE(packs.Install(0, pack.data(), pack.size(), dir.Path(), damaged, error)) << error;
    EXPECT_TRUE(packs.Missing("Album", "en").empty());
    // The language is passed with each call, so after a change the same object answers for the new
    // one with no reset. Package 0 stays installed, and just the German voices at 2 are left.
    EXPECT_EQ(packs.Missing("Album", "de"), std::vector<size_t>{2});
    EXPECT_EQ(packs.Pending("de"), (std::vector<size_t>{2, 3}));
}

// In order: text that is no JSON, no "scenes", a file path leading out of the folder, no "bytes",
// a language that is not a string, a scene naming an unknown package, and a scene whose needs are
// not a list.
TEST(ScenePacks, UnusableIndexesAreRefused) {
    for (const char* text : {
             "not json",
             R"({"packs": []})",
             R"({"packs": [{"name": "A", "file": "../A.pack", "bytes": 1}], "scenes": {}})",
             R"({"packs": [{"name": "A", "file": "A.pack"}], "scenes": {}})",
             R"({"packs": [{"name": "A", "file": "A.pack", "bytes": 1, "language": 3}],
                 "scenes": {}})",
             R"({"packs": [], "scenes": {"Album": ["Nowhere"]}})",
             R"({"packs": [], "scenes": {"Album": "Album"}})",
         }) {
        SCOPED_TRACE(text);
        // A new object per case, so the empty list checked below cannot be left over from another
        // index.
        platform::ScenePacks packs;
        std::string error;
        EXPECT_FALSE(packs.ParseIndex(text, error));
        EXPECT_FALSE(error.empty());
        // After a refusal no packages are listed, not even entries that were well formed, so a
        // caller never sees half an index.
        EXPECT_TRUE(packs.Packs().empty());
    }
}

}  // namespace

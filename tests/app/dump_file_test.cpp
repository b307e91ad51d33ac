// The dump file is the world's JSON as one text: names come from data, so
// bytes that are not UTF-8 must not stop it being written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "app/dump.h"
#include "engine/world.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The dump file WriteDump makes of the world (under a name of this test's),
// read back and removed.
std::string WrittenDump(const engine::World& world, const std::string& name) {
    const std::string path = ::testing::TempDir() + name + "_" + std::to_string(getpid()) + ".json";
    std::string error;
    EXPECT_TRUE(app::WriteDump(world, path, error)) << error;
    const std::string text = ReadText(path);
    std::remove(path.c_str());
    return text;
}

TEST(DumpFileTest, HoldsTheWorldsJsonWithBadBytesReplaced) {
    engine::World world;
    engine::GameObject& root = world.CreateObject("Canvas");
    world.CreateObject("Bad\xff\xfeName", &root);
    world.CreateObject(std::string(3000, 'x'), &root);  // long text, written in pieces
    const std::string text = WrittenDump(world, "dump_file");
    ASSERT_FALSE(text.empty());

    const std::string expected =
        app::DumpWorld(world).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    EXPECT_EQ(text, expected);
    const nlohmann::json back = nlohmann::json::parse(text);
    bool replaced = false;
    for (const auto& o : back["objects"])
        replaced |= o["path"].get<std::string>().find("Bad\xef\xbf\xbd") != std::string::npos;
    EXPECT_TRUE(replaced) << text.substr(0, 400);
}

// With no objects the array stays empty, as the whole tree would write it.
TEST(DumpFileTest, AWorldWithoutObjectsKeepsItsEmptyArray) {
    engine::World world;
    const std::string text = WrittenDump(world, "dump_empty");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text, app::DumpWorld(world).dump(1) + "\n");
    EXPECT_TRUE(nlohmann::json::parse(text)["objects"].empty());
}

TEST(DumpFileTest, UnwritablePathIsAnError) {
    engine::World world;
    std::string error;
    EXPECT_FALSE(app::WriteDump(world, "/nonexistent-folder/dump.json", error));
    EXPECT_NE(error.find("/nonexistent-folder/dump.json"), std::string::npos) << error;
}

}  // namespace

/*
 * Joins a random number and the running test's name into a folder under the system's temporary
 * directory, so that runs side by side are unlikely to meet; Write puts files there and returns
 * their paths for a loader to open.
 */
#pragma once
// A fresh folder per test for sound files written byte by byte; removed after.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace audiotest {

class SoundFileDir : public ::testing::Test {
  protected:
    SoundFileDir() {
        dir = std::filesystem::temp_directory_path() /
              ("audio_tests_" + std::to_string(std::random_device{}()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    ~SoundFileDir() override {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the caller gets the path.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p.string();
    }
    std::filesystem::path dir;
};

}  // namespace audiotest

#pragma once
// A package of game files fetched by the page: the files a scene (or the
// scenes after it) needs, in one download. Written at build time by
// tools/packer and read in the browser, so a change of format is one file.
//
// Layout: "KIDSPACK", a 32-bit little-endian version and index length, the
// index as JSON ({"files": [{"path", "offset", "size", "crc"}]}: offsets from
// the end of the index, crc the CRC-32 of the file's bytes), then the bytes.
// Paths are relative to the app's folder ("baked/voices/x.ogg") and follow
// the asset database's rules, so a package can never write outside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct PackFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

struct PackReport {
    std::vector<PackFile> files;       // every file whose bytes are sound
    std::vector<std::string> damaged;  // "path: why" for each file left out
};

// The package of the files, in the order given.
std::vector<uint8_t> WritePack(const std::vector<PackFile>& files);

// Reads a package. False with error set when the package as a whole is
// unusable (not a package, a broken index); a damaged file only lands in
// report.damaged, its neighbours are still read.
bool ReadPack(const uint8_t* data, size_t size, PackReport& report, std::string& error);

// CRC-32 (the zlib polynomial) of the bytes.
uint32_t Crc32(const uint8_t* data, size_t size);

}  // namespace platform

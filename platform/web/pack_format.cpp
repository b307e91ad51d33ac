/*
 * Packs a set of files into one block of bytes and takes such a block apart again. The block holds
 * a magic, a version and the index length, then a JSON index, then the files' bytes back to back.
 * Offsets count from the end of the index, so the writer can set them before the index text has a
 * length. On reading, a bad header, index or path refuses the whole package, while a file cut
 * short or failing its checksum is only listed as damaged and the rest are still delivered.
 */
#include "platform/web/pack_format.h"

#include <array>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/scene/asset_database.h"

namespace platform {
namespace {

constexpr char kMagic[8] = {'K', 'I', 'D', 'S', 'P', 'A', 'C', 'K'};
constexpr uint32_t kVersion = 1;
// The magic plus two 32-bit fields, 16 bytes in all; the index text starts right after.
constexpr size_t kHeaderBytes = sizeof kMagic + 8;

// Lowest byte first whatever the machine's own order: 1 is stored as 1, 0, 0, 0. GetU32 mirrors
// this.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

// Table-driven CRC-32, the table being built on the first call. With size 0 data is never read and
// the result is 0.
uint32_t Crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int b = 0; b < 8; ++b) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> WritePack(const std::vector<PackFile>& files) {
    nlohmann::json index = nlohmann::json::array();
    uint64_t offset = 0;
    for (const PackFile& f : files) {
        index.push_back({{"path", f.path},
                         {"offset", offset},
                         {"size", f.bytes.size()},
                         {"crc", Crc32(f.bytes.data(), f.bytes.size())}});
        offset += f.bytes.size();
    }
    const std::string text = nlohmann::json{{"files", index}}.dump();
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    PutU32(out, kVersion);
    PutU32(out, uint32_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    // Must follow the same order as the index loop, which summed the offsets: files of 10 and 5
    // bytes lie at 0 and 10.
    for (const PackFile& f : files) out.insert(out.end(), f.bytes.begin(), f.bytes.end());
    return out;
}

bool ReadPack(const uint8_t* data, size_t size, PackReport& report, std::string& error) {
    if (size < kHeaderBytes || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
        error = "not a package of the game";
        return false;
    }
    const uint32_t version = GetU32(data + sizeof kMagic);
    if (version != kVersion) {
        error = "package version " + std::to_string(version) + " is not " +
                std::to_string(kVersion) + " (a page and packages of different builds)";
        return false;
    }
    const uint32_t indexBytes = GetU32(data + sizeof kMagic + 4);
    if (indexBytes > size - kHeaderBytes) {
        error = "the package is cut short inside its index";
        return false;
    }
    // With exceptions off, a syntax error comes back as a discarded value, tested next.
    const auto index = nlohmann::json::parse(data + kHeaderBytes, data + kHeaderBytes + indexBytes,
                                             nullptr, false);
    if (index.is_discarded() || !index.is_object() || !index.contains("files") ||
        !index["files"].is_array()) {
        error = "the package's index is damaged";
        return false;
    }
    const uint8_t* body = data + kHeaderBytes + indexBytes;
    const uint64_t bodyBytes = size - kHeaderBytes - indexBytes;
    // Filled apart from the caller's report, which stays untouched when a later entry refuses the
    // package.
    PackReport read;
    for (const auto& entry : index["files"]) {
        if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string() ||
            !entry.contains("offset") || !entry["offset"].is_number_unsigned() ||
            !entry.contains("size") || !entry["size"].is_number_unsigned() ||
            !entry.contains("crc") || !entry["crc"].is_number_unsigned()) {
            error = "the package's index is damaged (an entry lacks its path, place or checksum)";
            return false;
        }
        const std::string path = entry["path"].get<std::string>();
        std::string why;
        if (!engine::AssetDatabase::CheckPath(path, why)) {
            error = "the package names a file the game may not write: '" + path + "': " + why;
            return false;
        }
        const uint64_t offset = entry["offset"].get<uint64_t>();
        const uint64_t length = entry["size"].get<uint64_t>();
        // Subtracting avoids the overflow that offset + length could have. With 100 body bytes,
        // offset 90 and length 20, 20 exceeds the 10 left.
        if (offset > bodyBytes || length > bodyBytes - offset) {
            read.damaged.push_back(path + ": the package is cut short before its end");
            continue;
        }
        const uint8_t* bytes = body + offset;
        if (Crc32(bytes, size_t(length)) != entry["crc"].get<uint64_t>()) {
            read.damaged.push_back(path + ": its bytes are damaged (checksum mismatch)");
            continue;
        }
        read.files.push_back({path, std::vector<uint8_t>(bytes, bytes + length)});
    }
    report = std::move(read);
    return true;
}

}  // namespace platform

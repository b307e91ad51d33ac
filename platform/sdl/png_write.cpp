/*
 * Encodes RGBA pixels as a PNG in a stream: the row-source overload fetches a row, filters it
 * against the one above, deflates it and writes IDAT chunks as output fills, then ends the stream
 * and adds IEND. The whole-buffer overload checks the size and serves its rows through the same
 * path. One ok flag runs through the steps, so after a failure the later ones are skipped and the
 * partial file is removed.
 */
#include "platform/sdl/png_write.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {
namespace {

constexpr int kChannels = 4;
constexpr size_t kOutChunk = 64 * 1024;  // compressed bytes per IDAT chunk at most

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// PNG stores its integers high byte first: 640 becomes 00 00 02 80.
void PutBigEndian(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v >> 24);
    at[1] = static_cast<uint8_t>(v >> 16);
    at[2] = static_cast<uint8_t>(v >> 8);
    at[3] = static_cast<uint8_t>(v);
}

// Layout is length, type, data, CRC. The length counts the data alone, while the CRC covers type
// and data but not the length.
bool WriteChunk(std::FILE* f, const char type[4], const uint8_t* data, size_t size) {
    uint8_t head[8];
    PutBigEndian(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    // Skipped when empty because zlib's crc32 answers a null buffer with its initial value, which
    // would throw away the type's CRC (IEND passes null).
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    uint8_t tail[4];
    PutBigEndian(tail, static_cast<uint32_t>(crc));
    return std::fwrite(head, 1, 8, f) == 8 &&
           (size == 0 || std::fwrite(data, 1, size, f) == size) && std::fwrite(tail, 1, 4, f) == 4;
}

// Picks whichever of left, above and upper-left is nearest to a + b - c. With a=10, b=20, c=10 the
// estimate is 20, so b wins. Ties go to a, then b, then c; decoders rely on that same order.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Filters one row with each of the five filters and keeps the one whose
// bytes, read as signed, sum smallest (the usual guess at what compresses
// best). `out` gets the filter byte and the filtered row.
void FilterRow(const uint8_t* row, const uint8_t* above, size_t bytes,
               std::array<std::vector<uint8_t>, 5>& candidates, const uint8_t*& out) {
    unsigned long best = ~0ul;
    for (int type = 0; type < 5; ++type) {
        std::vector<uint8_t>& c = candidates[static_cast<size_t>(type)];
        c[0] = static_cast<uint8_t>(type);
        unsigned long sum = 0;
        for (size_t i = 0; i < bytes; ++i) {
            // Filters work on the same channel of the neighbouring pixel, hence the step of four
            // bytes; left of the row counts as 0.
            const int a = i >= kChannels ? row[i - kChannels] : 0;
            const int b = above[i];
            const int cc = i >= kChannels ? above[i - kChannels] : 0;
            int predicted = 0;
            switch (type) {
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = Paeth(a, b, cc);
                    break;
                default:
                    break;
            }
            // Differences wrap modulo 256, and a decoder's addition wraps back: 10 with a
            // prediction of 12 gives 254, which the sum below counts as 2.
            const uint8_t v = static_cast<uint8_t>(row[i] - predicted);
            c[i + 1] = v;
            sum += v < 128 ? v : 256u - v;
        }
        // Strictly less, so a tie keeps the lower filter number: an all-zero first row sums to 0
        // for each filter and stays with filter 0. The result points into candidates and holds
        // until the next row is filtered.
        if (sum < best) {
            best = sum;
            out = c.data();
        }
    }
}

// Deflates `in` into IDAT chunks as the output buffer fills.
bool Deflate(z_stream& z, std::FILE* f, const uint8_t* in, size_t size, int flush,
             std::vector<uint8_t>& buffer) {
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(size);
    // A full output buffer may mean more is waiting inside zlib, so it goes round again even with
    // the input used up. If nothing was left, deflate reports Z_BUF_ERROR, which is harmless here
    // and makes no chunk.
    do {
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        const int rc = deflate(&z, flush);
        if (rc == Z_STREAM_ERROR) return false;
        const size_t made = buffer.size() - z.avail_out;
        if (made > 0 && !WriteChunk(f, "IDAT", buffer.data(), made)) return false;
        if (rc == Z_STREAM_END) return true;
    } while (z.avail_out == 0 || z.avail_in > 0);
    // With Z_FINISH only Z_STREAM_END, returned above, is success; for ordinary rows, using up the
    // input is enough.
    return flush != Z_FINISH;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * kChannels) {
        error = "pixel buffer does not match its size";
        return false;
    }
    // For a 2 x 3 image the stride is 8 bytes, the buffer must hold 24, and row 2 starts at byte
    // 16.
    const size_t stride = static_cast<size_t>(width) * kChannels;
    return WritePng(
        path, width, height,
        [&](int y, uint8_t* into) {
            std::memcpy(into, rgba.data() + static_cast<size_t>(y) * stride, stride);
        },
        error);
}

bool WritePng(const std::string& path, int width, int height, const PngRowSource& rows,
              std::string& error) {
    // A row's bytes, with its filter byte, must fit the format's 31-bit sizes.
    if (width <= 0 || height <= 0 || width > (1 << 28) / kChannels || !rows) {
        error = "pixel buffer does not match its size";
        return false;
    }
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    const size_t bytes = static_cast<size_t>(width) * kChannels;
    // The row above the first counts as zeros, as the filters require.
    std::vector<uint8_t> row(bytes), above(bytes, 0), out(kOutChunk);
    std::array<std::vector<uint8_t>, 5> candidates;
    for (std::vector<uint8_t>& c : candidates) c.resize(bytes + 1);

    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The last three bytes stay zero: deflate compression, the standard filter set, no
    // interlacing.
    uint8_t header[13] = {};
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header + 4, static_cast<uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    bool ok = std::fwrite(kSignature, 1, 8, f.get()) == 8 &&
              WriteChunk(f.get(), "IHDR", header, sizeof header);

    z_stream z{};
    if (ok && deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) ok = false;
    // Remembers that deflateInit succeeded, since ok may turn false later and deflateEnd is still
    // owed.
    const bool started = ok;
    for (int y = 0; ok && y < height; ++y) {
        rows(y, row.data());
        const uint8_t* filtered = nullptr;
        FilterRow(row.data(), above.data(), bytes, candidates, filtered);
        ok = Deflate(z, f.get(), filtered, bytes + 1, Z_NO_FLUSH, out);
        // This row becomes the next one's "above" without a copy; the old buffer is refilled by
        // the source.
        row.swap(above);
    }
    if (ok) ok = Deflate(z, f.get(), nullptr, 0, Z_FINISH, out);
    if (started) deflateEnd(&z);
    if (ok) ok = WriteChunk(f.get(), "IEND", nullptr, 0);
    // Buffered bytes may reach the disk only at close, so its result counts too. release() keeps
    // the unique_ptr from closing the file again.
    if (std::fclose(f.release()) != 0) ok = false;
    if (!ok) {
        std::remove(path.c_str());
        error = "cannot write " + path;
    }
    return ok;
}

}  // namespace platform

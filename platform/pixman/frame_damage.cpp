#include "platform/pixman/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// A 64-bit multiply-rotate mix over 32-bit words; only needs to tell frames apart.
class Hasher {
  public:
    void Add(uint64_t v) {
        h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xff51afd7ed558ccdull;
        h_ ^= h_ >> 33;
    }
    void AddWords(const void* data, size_t bytes) {
        const auto* p = static_cast<const uint8_t*>(data);
        size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            Add(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p + i, bytes - i);
        Add(tail ^ (static_cast<uint64_t>(bytes) << 56));
    }
    uint64_t Value() const { return h_; }

  private:
    uint64_t h_ = 0x243f6a8885a308d3ull;
};

}  // namespace

PixelBox Intersect(PixelBox a, PixelBox b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool CommandMark::operator==(const CommandMark& o) const {
    return hash == o.hash && box.x0 == o.box.x0 && box.y0 == o.box.y0 && box.x1 == o.box.x1 &&
           box.y1 == o.box.y1;
}

FrameMarks MarkCommands(const engine::DrawList& list, int width, int height) {
    // Triangles per piece: two make a sprite or a glyph.
    constexpr uint32_t kPieceIndices = 6;
    FrameMarks marks;
    marks.commands.reserve(list.commands.size());
    const PixelBox frame{0, 0, width, height};
    for (const engine::DrawCommand& c : list.commands) {
        Hasher common;
        common.Add(c.texture);
        common.Add((static_cast<uint64_t>(static_cast<uint32_t>(c.clip.x)) << 32) |
                   static_cast<uint32_t>(c.clip.y));
        common.Add((static_cast<uint64_t>(static_cast<uint32_t>(c.clip.width)) << 32) |
                   static_cast<uint32_t>(c.clip.height));
        const bool valid = c.firstVertex + c.vertexCount <= list.vertices.size() &&
                           c.firstIndex + c.indexCount <= list.indices.size() && c.indexCount > 0 &&
                           c.vertexCount > 0;
        PixelBox all{};
        if (!valid) {
            // Drawn as nothing, but its arrival or departure is still a change.
            common.Add(c.vertexCount);
            common.Add(c.indexCount);
            marks.pieces.push_back({common.Value(), {}});
            marks.commands.push_back({});
            continue;
        }
        const PixelBox clip = Intersect(
            {c.clip.x, c.clip.y, c.clip.x + c.clip.width, c.clip.y + c.clip.height}, frame);
        const engine::DrawVertex* v = &list.vertices[c.firstVertex];
        const uint32_t* indices = &list.indices[c.firstIndex];
        for (uint32_t first = 0; first < c.indexCount; first += kPieceIndices) {
            const uint32_t end = std::min(c.indexCount, first + kPieceIndices);
            Hasher h = common;
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            bool inRange = true;
            for (uint32_t i = first; i < end; ++i) {
                if (indices[i] >= c.vertexCount) {
                    inRange = false;
                    h.Add(~0ull);
                    continue;
                }
                const engine::DrawVertex& p = v[indices[i]];
                h.AddWords(&p, sizeof p);
                x0 = std::min(x0, p.position.x);
                y0 = std::min(y0, p.position.y);
                x1 = std::max(x1, p.position.x);
                y1 = std::max(y1, p.position.y);
            }
            CommandMark mark;
            mark.hash = h.Value();
            if (inRange && std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) &&
                std::isfinite(y1)) {
                auto toInt = [](float f) { return static_cast<int>(std::clamp(f, -1e8f, 1e8f)); };
                // A pixel more each way: rectangles snap to whole pixels and edges are antialiased.
                const PixelBox touched{toInt(std::floor(x0)) - 1, toInt(std::floor(y0)) - 1,
                                       toInt(std::ceil(x1)) + 1, toInt(std::ceil(y1)) + 1};
                mark.box = Intersect(touched, clip);
                if (mark.box.Empty()) mark.box = {};
            }
            if (!mark.box.Empty())
                all = all.Empty()
                          ? mark.box
                          : PixelBox{std::min(all.x0, mark.box.x0), std::min(all.y0, mark.box.y0),
                                     std::max(all.x1, mark.box.x1), std::max(all.y1, mark.box.y1)};
            marks.pieces.push_back(mark);
        }
        marks.commands.push_back(all);
    }
    return marks;
}

std::vector<PixelBox> Damage(const std::vector<CommandMark>& before,
                             const std::vector<CommandMark>& after) {
    size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    std::vector<PixelBox> boxes;
    for (size_t i = head; i + tail < before.size(); ++i)
        if (!before[i].box.Empty()) boxes.push_back(before[i].box);
    for (size_t i = head; i + tail < after.size(); ++i)
        if (!after[i].box.Empty()) boxes.push_back(after[i].box);
    return boxes;
}

}  // namespace platform

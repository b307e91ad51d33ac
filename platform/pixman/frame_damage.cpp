#include "platform/pixman/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/sprite.h"
#include "platform/pixman/in_order_match.h"
#include "platform/pixman/quad_split.h"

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

PixelBox Union(PixelBox a, PixelBox b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool CommandMark::operator==(const CommandMark& o) const {
    return hash == o.hash && box.x0 == o.box.x0 && box.y0 == o.box.y0 && box.x1 == o.box.x1 &&
           box.y1 == o.box.y1;
}

FrameMarks MarkCommands(const engine::DrawList& list, int width, int height) {
    FrameMarks marks;
    marks.commands.reserve(list.commands.size());
    const PixelBox frame{0, 0, width, height};
    TriangleRun run;
    for (const engine::DrawCommand& c : list.commands) {
        Hasher common;
        common.Add(c.texture);
        common.Add((static_cast<uint64_t>(static_cast<uint32_t>(c.clip.x)) << 32) |
                   static_cast<uint32_t>(c.clip.y));
        common.Add((static_cast<uint64_t>(static_cast<uint32_t>(c.clip.width)) << 32) |
                   static_cast<uint32_t>(c.clip.height));
        CommandMarks command;
        command.setting = common.Value();
        command.firstPiece = static_cast<uint32_t>(marks.pieces.size());
        bool valid = c.firstVertex + c.vertexCount <= list.vertices.size() &&
                     c.firstIndex + c.indexCount <= list.indices.size() && c.indexCount > 0 &&
                     c.vertexCount > 0;
        const engine::DrawVertex* v = valid ? &list.vertices[c.firstVertex] : nullptr;
        const uint32_t* indices = valid ? &list.indices[c.firstIndex] : nullptr;
        // Indices past the command's vertices: it is drawn as nothing.
        for (uint32_t i = 0; valid && i < c.indexCount; ++i) valid = indices[i] < c.vertexCount;
        if (!valid) {
            // Drawn as nothing, but its arrival or departure is still a change.
            common.Add(c.vertexCount);
            common.Add(c.indexCount);
            marks.pieces.push_back({common.Value(), {}});
            command.whole = marks.pieces.back();
            command.pieceCount = 1;
            marks.commands.push_back(command);
            continue;
        }
        // Rectangles are told from other triangles on the texture's texels, as they are drawn.
        int texW = 0, texH = 0;
        if (c.texture != engine::kWhiteTexture) {
            const auto sheet = list.textures.find(c.texture);
            if (sheet != list.textures.end() && sheet->second) {
                texW = sheet->second->width;
                texH = sheet->second->height;
            }
        }
        const PixelBox clip = Intersect(
            {c.clip.x, c.clip.y, c.clip.x + c.clip.width, c.clip.y + c.clip.height}, frame);
        Hasher all = common;
        PixelBox touchedAll{};
        // One piece for each thing drawn on its own: its hash and what it can touch.
        auto addPiece = [&](const Hasher& h, float x0, float y0, float x1, float y1) {
            CommandMark mark;
            mark.hash = h.Value();
            if (std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)) {
                auto toInt = [](float f) { return static_cast<int>(std::clamp(f, -1e8f, 1e8f)); };
                // A pixel more each way: rectangles snap to whole pixels and edges are antialiased.
                const PixelBox touched{toInt(std::floor(x0)) - 1, toInt(std::floor(y0)) - 1,
                                       toInt(std::ceil(x1)) + 1, toInt(std::ceil(y1)) + 1};
                mark.box = Intersect(touched, clip);
                if (mark.box.Empty()) mark.box = {};
            }
            touchedAll = Union(touchedAll, mark.box);
            all.Add(mark.hash);
            marks.pieces.push_back(mark);
        };
        SplitQuads(
            v, indices, c.indexCount, texW, texH,
            [&](const RectQuad& q) {
                Hasher h = common;
                h.Add(1);
                h.AddWords(&q, sizeof q);
                addPiece(h, q.x0, q.y0, q.x1, q.y1);
            },
            [&](uint32_t first, uint32_t count) {
                SplitRuns(v, indices, first, count, texW, texH, run, [&](const TriangleRun& r) {
                    Hasher h = common;
                    h.Add(2);
                    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                    for (uint32_t t : r.triangles)
                        for (uint32_t k = 0; k < 3; ++k) {
                            const engine::DrawVertex& p = v[indices[t + k]];
                            h.AddWords(&p, sizeof p);
                            x0 = std::min(x0, p.position.x);
                            y0 = std::min(y0, p.position.y);
                            x1 = std::max(x1, p.position.x);
                            y1 = std::max(y1, p.position.y);
                        }
                    addPiece(h, x0, y0, x1, y1);
                });
            });
        command.whole = {all.Value(), touchedAll};
        command.pieceCount = static_cast<uint32_t>(marks.pieces.size()) - command.firstPiece;
        marks.commands.push_back(command);
    }
    return marks;
}

namespace {

// Past this many edits between two frames (or two versions of a command) all
// between what they share at their start and end is drawn again.
constexpr size_t kMostEdits = 64;

// Pairs up equal marks of two runs, in order: all it can when little changed,
// else only the runs both share at their start and end.
std::vector<std::pair<size_t, size_t>> MatchMarks(const CommandMark* a, size_t n,
                                                  const CommandMark* b, size_t m) {
    size_t head = 0;
    while (head < n && head < m && a[head] == b[head]) ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && a[n - 1 - tail] == b[m - 1 - tail]) ++tail;
    std::vector<std::pair<size_t, size_t>> middle, pairs;
    const CommandMark* ma = a + head;
    const CommandMark* mb = b + head;
    MatchInOrder(
        n - head - tail, m - head - tail, [&](size_t i, size_t j) { return ma[i] == mb[j]; },
        kMostEdits, middle);
    pairs.reserve(head + middle.size() + tail);
    for (size_t i = 0; i < head; ++i) pairs.emplace_back(i, i);
    for (const auto& [i, j] : middle) pairs.emplace_back(head + i, head + j);
    for (size_t i = tail; i-- > 0;) pairs.emplace_back(n - 1 - i, m - 1 - i);
    return pairs;
}

// Walks the items neither side of the pairs holds: onUnpaired(first of a,
// count, first of b, count) for each stretch between two pairs.
template <class OnUnpaired>
void ForEachUnpaired(size_t n, size_t m, const std::vector<std::pair<size_t, size_t>>& pairs,
                     OnUnpaired&& onUnpaired) {
    size_t i = 0, j = 0;
    for (const auto& [pi, pj] : pairs) {
        if (pi > i || pj > j) onUnpaired(i, pi - i, j, pj - j);
        i = pi + 1;
        j = pj + 1;
    }
    if (n > i || m > j) onUnpaired(i, n - i, j, m - j);
}

void AddBox(std::vector<PixelBox>& boxes, const PixelBox& box) {
    if (!box.Empty()) boxes.push_back(box);
}

// The boxes where two versions of a command (one texture, one clip) draw differently.
void PieceDamage(const FrameMarks& before, const CommandMarks& was, const FrameMarks& after,
                 const CommandMarks& is, std::vector<PixelBox>& boxes) {
    const CommandMark* a = before.pieces.data() + was.firstPiece;
    const CommandMark* b = after.pieces.data() + is.firstPiece;
    ForEachUnpaired(was.pieceCount, is.pieceCount, MatchMarks(a, was.pieceCount, b, is.pieceCount),
                    [&](size_t i, size_t ni, size_t j, size_t nj) {
                        for (size_t k = 0; k < ni; ++k) AddBox(boxes, a[i + k].box);
                        for (size_t k = 0; k < nj; ++k) AddBox(boxes, b[j + k].box);
                    });
}

}  // namespace

std::vector<PixelBox> Damage(const FrameMarks& before, const FrameMarks& after) {
    const size_t n = before.commands.size(), m = after.commands.size();
    std::vector<CommandMark> a(n), b(m);
    for (size_t i = 0; i < n; ++i) a[i] = before.commands[i].whole;
    for (size_t j = 0; j < m; ++j) b[j] = after.commands[j].whole;
    std::vector<PixelBox> boxes;
    ForEachUnpaired(n, m, MatchMarks(a.data(), n, b.data(), m),
                    [&](size_t i, size_t ni, size_t j, size_t nj) {
                        // A command in the place of one like it (same texture and clip, both
                        // only rectangles) gives just the pieces that differ.
                        size_t k = 0;
                        for (; k < ni && k < nj; ++k) {
                            const CommandMarks& was = before.commands[i + k];
                            const CommandMarks& is = after.commands[j + k];
                            if (was.setting == is.setting) {
                                PieceDamage(before, was, after, is, boxes);
                            } else {
                                AddBox(boxes, was.whole.box);
                                AddBox(boxes, is.whole.box);
                            }
                        }
                        for (size_t r = k; r < ni; ++r)
                            AddBox(boxes, before.commands[i + r].whole.box);
                        for (size_t r = k; r < nj; ++r)
                            AddBox(boxes, after.commands[j + r].whole.box);
                    });
    return boxes;
}

}  // namespace platform

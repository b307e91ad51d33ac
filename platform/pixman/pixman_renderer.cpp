/*
 * Draws an engine draw list into a premultiplied ARGB frame with pixman, repainting only what
 * changed since the frame before. Render marks the commands, turns the difference from the last
 * marks into a damage region, clears that region and replays the commands that touch it.
 * DrawCommand sets clip_, shown_ and parts_, which the rectangle and triangle paths below it rely
 * on, and splits the geometry between them. Scaled rectangles go through the sprite cache and
 * triangles through the coverage cache, and both are told when the frame ends. Render does nothing
 * until Resize has made a target.
 */
#include "platform/pixman/pixman_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/sprite.h"
#include "platform/pixman/alpha_sampler.h"
#include "platform/pixman/quad_split.h"

namespace platform {
namespace {

// Kept scaled pictures may use up to this many frames' worth of memory.
constexpr size_t kCacheFrames = 2;

using Box = PixelBox;

// Rounds halves upwards on both sides of zero (2.5 gives 3, -2.5 gives -2), so two rectangles that
// share an edge snap it to the same pixel, without a gap or an overlap.
int Snap(float v) {
    return static_cast<int>(std::floor(v + 0.5f));
}

bool IsWhite(engine::DrawColor c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

// Colours a source channel by channel: with component alpha a solid mask of
// the premultiplied tint multiplies every channel of the picture by it.
PixmanImage TintMask(engine::DrawColor tint) {
    PixmanImage mask = SolidImage(tint);
    if (mask) pixman_image_set_component_alpha(mask.get(), 1);
    return mask;
}

void SetMap(pixman_image_t* image, const double* m) {
    // A local will do, as pixman keeps its own copy of the transform.
    const pixman_transform_t t = MakeTransform(m);
    pixman_image_set_transform(image, &t);
}

// Into 16.16 fixed point: 1.5 becomes 98304.
pixman_point_fixed_t Fixed(engine::Vec2 p) {
    return {pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
}

}  // namespace

// Both caches start at zero and are replaced in Resize, once the size of the frame is known.
PixmanRenderer::PixmanRenderer() : cache_(0), coverage_(0) {}

PixmanRenderer::~PixmanRenderer() = default;

// A size of zero or less is refused and leaves the present frame alone; the present size again
// keeps the frame and the caches. If pixman cannot make the image there is no target left, and
// Render returns at once.
bool PixmanRenderer::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width == width_ && height == height_ && target_) return true;
    // The old image points into frame_, so it goes before assign can move or overwrite that
    // memory.
    target_.Reset();
    frame_.assign(static_cast<size_t>(width) * height, 0);
    // Pixman draws straight into frame_, which is also what ReadPixels and ReadRow read. The last
    // argument is the stride in bytes.
    target_ = PixmanImage(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, frame_.data(), width * 4));
    if (!target_) {
        frame_.clear();
        width_ = height_ = 0;
        return false;
    }
    width_ = width;
    height_ = height;
    // The frame is all zeros now and the old marks belong to another size, so the next Render
    // paints everything instead of comparing.
    frameValid_ = false;
    // An 800 x 600 frame gives 2 * 480000 * 4 = 3840000 bytes here and 480000 for coverage.
    cache_ = SpriteCache(kCacheFrames * frame_.size() * 4);
    // Coverage is one byte a pixel: a frame's worth of it.
    coverage_ = CoverageCache(frame_.size());
    return true;
}

// A texture does not keep its sheet alive. Once the sheet has expired, an alpha-only texture would
// point into freed pixels, so Render calls this before it looks up any texture.
void PixmanRenderer::DropDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.sheet.expired() ? textures_.erase(it) : std::next(it);
}

// Null both for the white texture and for a sheet that is missing, has no pixels or has neither 1
// nor 4 channels; DrawCommand tells the two cases apart by the id. A sheet is converted on first
// use and found by its id from then on.
const PixmanRenderer::Texture* PixmanRenderer::TextureFor(engine::TextureId id,
                                                          const engine::DrawList& list) {
    if (id == engine::kWhiteTexture) return nullptr;
    auto found = textures_.find(id);
    // Answered before the sheet is looked at, since its pixels may have been released after the
    // first conversion.
    if (found != textures_.end()) return &found->second;
    auto sheetIt = list.textures.find(id);
    if (sheetIt == list.textures.end() || !sheetIt->second) return nullptr;
    const engine::SpriteSheet& sheet = *sheetIt->second;
    if (!sheet.HasPixels() || (sheet.channels != 4 && sheet.channels != 1)) return nullptr;
    const size_t count = static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height);
    Texture texture;
    if (sheet.channels == 1) {
        texture.alphaOnly = true;
        // The sheet outlives every draw that reaches this texture: dead
        // sheets' textures are dropped before a frame is drawn.
        texture.alpha = sheet.pixels.data();
        texture.alphaStride = sheet.width;
    } else {
        texture.pixels.resize(count);
        RgbaToPremultiplied(sheet.pixels.data(), count, texture.pixels.data(), texture.opaque);
        // Only here, where the texture has its own converted copy: an alpha-only texture goes on
        // reading the sheet's pixels.
        if (releaseUploaded_) engine::ReleaseUploadedPixels(sheet);
    }
    texture.width = sheet.width;
    texture.height = sheet.height;
    texture.sheet = sheetIt->second;
    return &textures_.emplace(id, std::move(texture)).first->second;
}

void PixmanRenderer::Render(const engine::DrawList& list) {
    if (!target_) return;
    DropDeadTextures();
    const engine::DrawColor clear = engine::ToDrawColor(list.clearColor);
    FrameMarks marks = MarkCommands(list, width_, height_);
    pixman_region32_t damage;
    // Without a valid earlier frame, or with another clear colour, any pixel may differ, so the
    // whole frame is damage.
    if (!frameValid_ || !(clear == frameClear_)) {
        pixman_region32_init_rect(&damage, 0, 0, static_cast<unsigned>(width_),
                                  static_cast<unsigned>(height_));
    } else {
        const std::vector<PixelBox> boxes = Damage(frameMarks_, marks);
        std::vector<pixman_box32_t> rects;
        rects.reserve(boxes.size());
        for (const PixelBox& b : boxes) rects.push_back({b.x0, b.y0, b.x1, b.y1});
        // The boxes may overlap. As a region they become separate rectangles, so no pixel is
        // blended twice by one draw.
        pixman_region32_init_rects(&damage, rects.data(), static_cast<int>(rects.size()));
    }
    frameValid_ = true;
    frameClear_ = clear;
    // Stored before drawing, because the loop below reads each command's box from here.
    frameMarks_ = std::move(marks);

    int boxCount = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&damage, &boxCount);
    if (boxCount > 0) {
        pixman_image_set_clip_region32(target_.get(), nullptr);
        const uint32_t argb = PremultipliedArgb(clear.r, clear.g, clear.b, clear.a);
        // Pixman's fill has SIMD paths (its stride is in 32-bit words); a
        // plain loop where it declines.
        for (int i = 0; i < boxCount; ++i) {
            // The damage lies inside the frame, since MarkCommands cuts its boxes to it, so these
            // direct writes need no clip.
            const pixman_box32_t& b = boxes[i];
            if (pixman_fill(frame_.data(), width_, 32, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1, argb))
                continue;
            for (int y = b.y1; y < b.y2; ++y) {
                uint32_t* row = frame_.data() + static_cast<size_t>(y) * width_;
                std::fill(row + b.x1, row + b.x2, argb);
            }
        }
        for (size_t i = 0; i < list.commands.size(); ++i) {
            // MarkCommands makes one entry for each command in list order, so the same index
            // serves both lists.
            const PixelBox& b = frameMarks_.commands[i].whole.box;
            if (b.Empty()) continue;
            pixman_box32_t box{b.x0, b.y0, b.x1, b.y1};
            // A command wholly outside the damage is already right in the frame. The others run in
            // list order, as later ones are laid over earlier ones.
            if (pixman_region32_contains_rectangle(&damage, &box) == PIXMAN_REGION_OUT) continue;
            DrawCommand(list, list.commands[i], damage);
        }
        // Takes off the clip that the last DrawCommand left on the target.
        pixman_image_set_clip_region32(target_.get(), nullptr);
    }
    pixman_region32_fini(&damage);
    // Reached on frames without damage too, so coverage that such a frame did not draw is dropped
    // as well.
    cache_.EndFrame();
    coverage_.EndFrame();
}

// Sets the state the drawing below works with: clip_ bounds what is painted this time, shown_ is
// all the command can show whatever the damage, and parts_ holds the separate damaged rectangles.
// Both caches are keyed on shown_, so that what they keep does not depend on the damage.
void PixmanRenderer::DrawCommand(const engine::DrawList& list, const engine::DrawCommand& command,
                                 const pixman_region32_t& damage) {
    if (command.indexCount == 0 || command.clip.Empty()) return;
    // Ranges past the end of the lists draw nothing, which is also how MarkCommands marks them.
    if (command.firstVertex + command.vertexCount > list.vertices.size() ||
        command.firstIndex + command.indexCount > list.indices.size())
        return;
    pixman_region32_t region;
    pixman_region32_init_rect(&region, command.clip.x, command.clip.y,
                              static_cast<unsigned>(command.clip.width),
                              static_cast<unsigned>(command.clip.height));
    // The result goes into region alone; the damage stays as it is for the commands that follow.
    pixman_region32_intersect(&region, &region, const_cast<pixman_region32_t*>(&damage));
    const pixman_box32_t* extents = pixman_region32_extents(&region);
    clip_ =
        Intersect({extents->x1, extents->y1, extents->x2, extents->y2}, {0, 0, width_, height_});
    shown_ = Intersect({command.clip.x, command.clip.y, command.clip.x + command.clip.width,
                        command.clip.y + command.clip.height},
                       {0, 0, width_, height_});
    if (clip_.Empty()) {
        pixman_region32_fini(&region);
        return;
    }
    // Pixman copies the region into the image, so it can be released below while the clip stays in
    // force.
    pixman_image_set_clip_region32(target_.get(), &region);
    int partCount = 0;
    // These rectangles belong to the region, so they are copied into parts_ before it is released.
    // The clip's bounds can take in undamaged pixels between them.
    const pixman_box32_t* parts = pixman_region32_rectangles(&region, &partCount);
    parts_.clear();
    for (int i = 0; i < partCount; ++i) {
        const PixelBox part =
            Intersect({parts[i].x1, parts[i].y1, parts[i].x2, parts[i].y2}, clip_);
        if (!part.Empty()) parts_.push_back(part);
    }
    pixman_region32_fini(&region);

    const Texture* texture = TextureFor(command.texture, list);
    if (command.texture != engine::kWhiteTexture && !texture) return;  // unusable sheet
    const engine::DrawVertex* v = &list.vertices[command.firstVertex];
    const uint32_t* indices = &list.indices[command.firstIndex];
    // Zero for the white texture, as in MarkCommands, so that the command splits into the same
    // rectangles and runs that were marked.
    const int texW = texture ? texture->width : 0, texH = texture ? texture->height : 0;
    // Indices past the command's vertices would read another command's.
    for (uint32_t i = 0; i < command.indexCount; ++i)
        if (indices[i] >= command.vertexCount) return;
    SplitQuads(
        v, indices, command.indexCount, texW, texH,
        [&](const RectQuad& q) { DrawRect(texture, command.texture, q); },
        [&](uint32_t first, uint32_t count) { DrawTriangles(texture, v, indices + first, count); });
}

// Takes the cheapest way that fits: a plain fill without a texture, the texture itself at its own
// size, a copy the cache holds, or else a picture scaled now, into the cache or into scratch
// memory.
void PixmanRenderer::DrawRect(const Texture* texture, engine::TextureId id, const RectQuad& q) {
    // Scale and offsets are worked out from the whole snapped box, and only the visible part is
    // painted, so a sprite looks the same however the damage cuts it.
    const Box dst{Snap(q.x0), Snap(q.y0), Snap(q.x1), Snap(q.y1)};
    const Box visible = Intersect(dst, clip_);
    if (dst.Empty() || visible.Empty() || q.color.a == 0) return;
    pixman_image_t* target = target_.get();
    if (!texture) {
        PixmanImage solid = SolidImage(q.color);
        // At full alpha, laying over gives the source itself, so SRC can skip reading the target.
        pixman_image_composite32(q.color.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, solid.get(),
                                 nullptr, target, 0, 0, 0, 0, visible.x0, visible.y0,
                                 visible.Width(), visible.Height());
        return;
    }
    auto texel = [](float uv, int size) {
        // To the nearest whole texel: 0.25 of a sheet 64 wide is 16.
        return static_cast<int>(std::lround(uv * static_cast<float>(size)));
    };
    ScaledKey key;
    key.texture = id;
    // A mirrored rectangle has u0 greater than u1. Least and greatest give the cut, flipX and
    // flipY below keep the direction, and the clamp holds the cut inside the sheet.
    const int sx0 = std::clamp(texel(std::min(q.u0, q.u1), texture->width), 0, texture->width);
    const int sx1 = std::clamp(texel(std::max(q.u0, q.u1), texture->width), 0, texture->width);
    const int sy0 = std::clamp(texel(std::min(q.v0, q.v1), texture->height), 0, texture->height);
    const int sy1 = std::clamp(texel(std::max(q.v0, q.v1), texture->height), 0, texture->height);
    key.sx = sx0;
    key.sy = sy0;
    key.sw = sx1 - sx0;
    key.sh = sy1 - sy0;
    if (key.sw <= 0 || key.sh <= 0) return;
    key.dw = dst.Width();
    key.dh = dst.Height();
    key.flipX = q.u0 > q.u1;
    key.flipY = q.v0 > q.v1;
    key.tint = q.color;
    const bool opaque = texture->opaque && q.color.a == 255;
    const pixman_op_t over = opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;

    // Drawn at its own size and upright: straight from the texture when
    // untinted, or a white picture in the tint's colour.
    const bool unscaled = key.dw == key.sw && key.dh == key.sh && !key.flipX && !key.flipY;
    if (unscaled && (IsWhite(q.color) || texture->alphaOnly)) {
        PixmanImage view = View(*texture, key.sx, key.sy, key.sw, key.sh);
        if (!view) return;
        // Replaces the bilinear filter View sets: each pixel falls on one texel, so there is
        // nothing to blend.
        pixman_image_set_filter(view.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
        // Texels cut off on the left and at the top are skipped: with dst starting at 10 and the
        // visible part at 14, drawing starts at texel 4.
        const int offsetX = visible.x0 - dst.x0, offsetY = visible.y0 - dst.y0;
        if (texture->alphaOnly) {
            PixmanImage solid = SolidImage(q.color);
            pixman_image_composite32(PIXMAN_OP_OVER, solid.get(), view.get(), target, 0, 0, offsetX,
                                     offsetY, visible.x0, visible.y0, visible.Width(),
                                     visible.Height());
        } else {
            pixman_image_composite32(over, view.get(), nullptr, target, offsetX, offsetY, 0, 0,
                                     visible.x0, visible.y0, visible.Width(), visible.Height());
        }
        return;
    }

    // One mask serves every tint of a white picture.
    if (texture->alphaOnly) key.tint = {255, 255, 255, 255};
    // What a copy keeps: the part the command shows whatever is drawn again
    // this frame (the frame and the command's clip cut it, not the damage).
    const Box keep = Intersect(dst, shown_);
    // Measured from dst's corner: a sprite 100 wide at x -20 has px 20 and pw 80 when nothing cuts
    // its right side.
    key.px = keep.x0 - dst.x0;
    key.py = keep.y0 - dst.y0;
    key.pw = keep.Width();
    key.ph = keep.Height();
    // True when the damage leaves out nothing of the part a copy would keep.
    const bool whole = visible.x0 == keep.x0 && visible.y0 == keep.y0 && visible.x1 == keep.x1 &&
                       visible.y1 == keep.y1;
    // A kept copy starts at keep's corner, so the visible part is found in it from there.
    const int offsetX = visible.x0 - keep.x0, offsetY = visible.y0 - keep.y0;
    const SpriteCache::Hit hit = cache_.Lookup(key, whole);
    if (hit.image) {
        LayOn(hit.image, texture->alphaOnly, hit.opaque, q.color, offsetX, offsetY, visible);
        return;
    }
    // The picture at its drawn size (and colour): into a kept copy when that
    // pays, else into scratch memory (the visible part only).
    pixman_image_t* kept = hit.keep ? cache_.Keep(key, opaque, texture->alphaOnly) : nullptr;
    // In pixels of the drawn picture, from dst's corner: all that a kept copy holds, or just what
    // is visible now.
    const Box part = kept ? Box{key.px, key.py, key.px + key.pw, key.py + key.ph}
                          : Box{visible.x0 - dst.x0, visible.y0 - dst.y0, visible.x1 - dst.x0,
                                visible.y1 - dst.y0};
    PixmanImage scratch;
    pixman_image_t* into = kept;
    // Also the way on when the cache was asked for a copy and gave none.
    if (!into) {
        scratch = Scratch(texture->alphaOnly, part.Width(), part.Height());
        into = scratch.get();
    }
    if (!into) return;
    // Texels for each drawn pixel: a cut 32 wide drawn 64 wide steps by 0.5.
    const double sx = static_cast<double>(key.sw) / key.dw,
                 sy = static_cast<double>(key.sh) / key.dh;
    // A mirrored axis runs back from the far edge of the cut: with 32 texels over 64 pixels u = 32
    // - 0.5 * x, so the first pixel's centre, 0.5, samples at 31.75.
    const double map[6] = {key.flipX ? -sx : sx,     0,
                           key.flipX ? key.sw : 0.0, 0,
                           key.flipY ? -sy : sy,     key.flipY ? key.sh : 0.0};
    // The source offset keeps every pixel's sample point the same whether the
    // whole picture or only its visible part is made.
    if (!Colourise(*texture, {key.sx, key.sy, key.sx + key.sw, key.sy + key.sh}, map, q.color, into,
                   part.x0, part.y0))
        return;
    // Scratch memory starts at the visible part itself, so only a kept copy needs an offset.
    LayOn(into, texture->alphaOnly, opaque, q.color, kept ? offsetX : 0, kept ? offsetY : 0,
          visible);
}

// Lays the picture from its pixel (x, y) onwards over `at`. A mask gets its tint here and ignores
// `opaque`; a colour picture was tinted when it was made, so for it `tint` is ignored.
void PixmanRenderer::LayOn(pixman_image_t* picture, bool mask, bool opaque, engine::DrawColor tint,
                           int x, int y, const PixelBox& at) {
    if (mask) {
        PixmanImage solid = SolidImage(tint);
        pixman_image_composite32(PIXMAN_OP_OVER, solid.get(), picture, target_.get(), 0, 0, x, y,
                                 at.x0, at.y0, at.Width(), at.Height());
        return;
    }
    pixman_image_composite32(opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, picture, nullptr,
                             target_.get(), x, y, 0, 0, at.x0, at.y0, at.Width(), at.Height());
}

// The image borrows scratch_, so the next call may move or overwrite its pixels: only one can be
// in use at a time. It can also hold what was drawn before, so callers must write each pixel they
// will read.
PixmanImage PixmanRenderer::Scratch(bool mask, int width, int height) {
    // Pixman needs rows on 4-byte steps: a mask 5 wide takes 8 bytes a row.
    const int stride = mask ? (width + 3) / 4 * 4 : width * 4;
    scratch_.resize((static_cast<size_t>(stride) * static_cast<size_t>(height) + 3) / 4);
    return PixmanImage(pixman_image_create_bits(mask ? PIXMAN_a8 : PIXMAN_a8r8g8b8, width, height,
                                                scratch_.data(), stride));
}

void PixmanRenderer::DrawTriangles(const Texture* texture, const engine::DrawVertex* v,
                                   const uint32_t* indices, uint32_t indexCount) {
    const int texW = texture ? texture->width : 0, texH = texture ? texture->height : 0;
    // DrawCommand has already moved the indices to the start of this stretch, so the split begins
    // at 0. A run has one colour and one map, which lets it be filled in one go through a single
    // coverage.
    SplitRuns(v, indices, 0, indexCount, texW, texH, run_, [&](const TriangleRun& run) {
        triangles_.clear();
        // A run lists where each triangle starts in the indices; its other two corners are the
        // next two.
        for (uint32_t i : run.triangles)
            triangles_.push_back({Fixed(v[indices[i]].position), Fixed(v[indices[i + 1]].position),
                                  Fixed(v[indices[i + 2]].position)});
        FillTriangles(texture, triangles_, run.color, run.map);
    });
}

void PixmanRenderer::FillTriangles(const Texture* texture,
                                   const std::vector<pixman_triangle_t>& triangles,
                                   engine::DrawColor color, const double* map) {
    if (color.a == 0 || triangles.empty()) return;
    // Coverage is worked out in whole-pixel steps over the triangles' bounds
    // within what the command shows, so it is the same whatever part of the
    // frame is drawn again, and the part of it inside the damage is drawn.
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (const pixman_triangle_t& t : triangles)
        for (const pixman_point_fixed_t& p : {t.p1, t.p2, t.p3}) {
            x0 = std::min(x0, pixman_fixed_to_double(p.x));
            y0 = std::min(y0, pixman_fixed_to_double(p.y));
            x1 = std::max(x1, pixman_fixed_to_double(p.x));
            y1 = std::max(y1, pixman_fixed_to_double(p.y));
        }
    // One pixel more than the rounded-up edge at the right and bottom: x from 2.25 to 7.5 gives 2
    // up to but not including 9.
    const Box covered =
        Intersect({static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                   static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1},
                  shown_);
    const Box box = Intersect(covered, clip_);
    if (box.Empty()) return;
    // Asked for over `covered`, not `box`: the box changes with the damage, and a key that changed
    // with it would miss the kept mask.
    pixman_image_t* coverage = coverage_.Get(triangles, covered);
    if (!coverage) return;
    // Where the drawn box starts in the coverage.
    const int cx = box.x0 - covered.x0, cy = box.y0 - covered.y0;
    pixman_image_t* target = target_.get();
    if (!texture) {
        PixmanImage solid = SolidImage(color);
        pixman_image_composite32(PIXMAN_OP_OVER, solid.get(), coverage, target, 0, 0, cx, cy,
                                 box.x0, box.y0, box.Width(), box.Height());
        return;
    }
    // White leaves the picture's colours alone, so it is sampled and laid through the coverage in
    // one pass.
    if (IsWhite(color) && !texture->alphaOnly) {
        PixmanImage view = View(*texture, 0, 0, texture->width, texture->height);
        if (!view) return;
        SetMap(view.get(), map);
        // The map takes frame pixels, so the source offset is the box's place in the frame, while
        // the coverage is offset from its own corner.
        pixman_image_composite32(PIXMAN_OP_OVER, view.get(), coverage, target, box.x0, box.y0, cx,
                                 cy, box.x0, box.y0, box.Width(), box.Height());
        return;
    }
    const int coverageStride = pixman_image_get_stride(coverage);
    const uint8_t* coverageAt = reinterpret_cast<const uint8_t*>(pixman_image_get_data(coverage)) +
                                static_cast<size_t>(cy) * coverageStride + cx;
    if (texture->alphaOnly) {
        // Both are alphas: the mask the tint goes through is their product,
        // sampled only where the triangles cover.
        // Only the damaged parts of the box are sampled: the frame's clip
        // keeps the rest of the mask from being read.
        PixmanImage mask = Scratch(true, box.Width(), box.Height());
        if (!mask) return;
        const Texture& t = *texture;
        const pixman_transform_t transform = MakeTransform(map);
        auto* maskAt = reinterpret_cast<uint8_t*>(pixman_image_get_data(mask.get()));
        const int maskStride = pixman_image_get_stride(mask.get());
        for (const PixelBox& damaged : parts_) {
            const PixelBox part = Intersect(damaged, box);
            if (part.Empty()) continue;
            // The mask and coverageAt both start at the box's corner, so one offset serves the two
            // of them.
            const size_t dx = static_cast<size_t>(part.x0 - box.x0),
                         dy = static_cast<size_t>(part.y0 - box.y0);
            SampleAlpha({t.alpha, t.alphaStride, t.width, t.height}, transform, part.x0, part.y0,
                        part.Width(), part.Height(), maskAt + dy * maskStride + dx, maskStride,
                        coverageAt + dy * coverageStride + dx, coverageStride);
        }
        // The mask was made for this box, so it is read from its own corner.
        LayOn(mask.get(), true, false, color, 0, 0, box);
        return;
    }
    // The box sampled and coloured first, then laid on through the coverage.
    PixmanImage sampled = Scratch(false, box.Width(), box.Height());
    if (!sampled || !Colourise(*texture, {0, 0, texture->width, texture->height}, map, color,
                               sampled.get(), box.x0, box.y0))
        return;
    // OVER even for an opaque texture: SRC through a mask would also replace the pixels the
    // triangles leave uncovered.
    pixman_image_composite32(PIXMAN_OP_OVER, sampled.get(), coverage, target, 0, 0, cx, cy, box.x0,
                             box.y0, box.Width(), box.Height());
}

// The texture has to outlive the view wherever its memory is read directly. The casts away from
// const only meet pixman's signature, as views serve as sources and masks here.
PixmanImage PixmanRenderer::View(const Texture& texture, int x, int y, int width, int height) {
    // No copy: the view reads the texture's memory. Edge texels repeat
    // outwards so a sprite never picks up its neighbours on the sheet.
    PixmanImage view;
    if (texture.alphaOnly) {
        const uint8_t* first = texture.alpha + static_cast<size_t>(y) * texture.alphaStride + x;
        // Both the first byte and the row step count: on an aligned sheet 64 wide, a cut at x 4 is
        // read in place and one at x 3 is copied, while a sheet 10 wide has its cuts copied.
        if (reinterpret_cast<uintptr_t>(first) % 4 == 0 && texture.alphaStride % 4 == 0) {
            view = PixmanImage(pixman_image_create_bits(
                PIXMAN_a8, width, height, reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(first)),
                texture.alphaStride));
        } else {
            // Rows must start on 4-byte steps: a cut whose rows do not is copied.
            view = PixmanImage(pixman_image_create_bits(PIXMAN_a8, width, height, nullptr, 0));
            if (!view) return view;
            auto* out = reinterpret_cast<uint8_t*>(pixman_image_get_data(view.get()));
            const int stride = pixman_image_get_stride(view.get());
            for (int row = 0; row < height; ++row)
                std::copy_n(first + static_cast<size_t>(row) * texture.alphaStride, width,
                            out + static_cast<size_t>(row) * stride);
        }
    } else {
        auto* pixels = const_cast<uint32_t*>(texture.pixels.data());
        // The stride is that of the whole sheet, so each row of the cut steps over the texels
        // beside it.
        view = PixmanImage(pixman_image_create_bits(
            PIXMAN_a8r8g8b8, width, height, pixels + static_cast<size_t>(y) * texture.width + x,
            texture.width * 4));
    }
    if (!view) return view;
    pixman_image_set_repeat(view.get(), PIXMAN_REPEAT_PAD);
    pixman_image_set_filter(view.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    return view;
}

// Fills all of `into` with the cut `texels` seen through the map, starting at the map's pixel (x,
// y). The map counts from the cut's corner, not the sheet's. False only when the view cannot be
// made.
bool PixmanRenderer::Colourise(const Texture& texture, const PixelBox& texels, const double* map,
                               engine::DrawColor tint, pixman_image_t* into, int x, int y) {
    const int width = pixman_image_get_width(into), height = pixman_image_get_height(into);
    if (texture.alphaOnly) {
        // The mask alone: the tint is laid through it when it is drawn.
        const AlphaPicture picture{
            texture.alpha + static_cast<size_t>(texels.y0) * texture.alphaStride + texels.x0,
            texture.alphaStride, texels.Width(), texels.Height()};
        SampleAlpha(picture, MakeTransform(map), x, y, width, height,
                    reinterpret_cast<uint8_t*>(pixman_image_get_data(into)),
                    pixman_image_get_stride(into));
        return true;
    }
    PixmanImage view = View(texture, texels.x0, texels.y0, texels.Width(), texels.Height());
    if (!view) return false;
    SetMap(view.get(), map);
    // Scaling alone has pixman's fast paths; the tint is a second, cheap pass
    // (each pixel read before it is written, so in place is safe).
    pixman_image_composite32(PIXMAN_OP_SRC, view.get(), nullptr, into, x, y, 0, 0, 0, 0, width,
                             height);
    // The tint multiplies alpha as well as colour: white at alpha 128 is 128 in all four
    // premultiplied channels, so each is about halved and the picture stays premultiplied.
    if (!IsWhite(tint)) {
        PixmanImage mask = TintMask(tint);
        pixman_image_composite32(PIXMAN_OP_SRC, into, mask.get(), into, 0, 0, 0, 0, 0, 0, width,
                                 height);
    }
    return true;
}

// Straight-alpha RGBA, top row first, 4 bytes a pixel with no padding between rows; empty while
// there is no frame.
std::vector<uint8_t> PixmanRenderer::ReadPixels() const {
    std::vector<uint8_t> rgba(frame_.size() * 4);
    PremultipliedToRgba(frame_.data(), frame_.size(), rgba.data());
    return rgba;
}

// Needs y from 0 up to the height less one, and room for width * 4 bytes at rgba.
void PixmanRenderer::ReadRow(int y, uint8_t* rgba) const {
    const size_t w = static_cast<size_t>(width_);
    PremultipliedToRgba(frame_.data() + static_cast<size_t>(y) * w, w, rgba);
}

}  // namespace platform

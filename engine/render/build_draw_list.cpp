// Turns the world into a draw list; the order of drawing is in render.h.
#include <algorithm>
#include <cmath>

#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "engine/world.h"

namespace engine {

namespace {

// Rim points of the dot drawn for a particle without a sprite; with its centre, each dot costs 17
// vertices and 16 triangles.
constexpr int kDotSegments = 16;

// World space (x, y; z ignored) to framebuffer pixels: identity for overlay
// canvases, the camera's orthographic view otherwise; always with y flipped
// to the top-left origin.
struct Mapper {
    float sx = 1, ox = 0, sy = 1, oy = 0;
    float screenHeight = 0;

    static Mapper Pixels(int screenHeight) {
        Mapper m;
        m.screenHeight = static_cast<float>(screenHeight);
        return m;
    }
    // The same map as Camera::WorldToScreen, taken apart once per frame.
    static Mapper Through(const Camera& camera, int screenWidth, int screenHeight) {
        // The offsets are chosen so that the camera's own position lands in the middle of the
        // screen. On an 800 by 600 screen with orthographicSize 5 and a 4:3 aspect, halfW is 6.67
        // and both scales are 60; a camera at x = 1 gives ox = 400 - 60 = 340, so world x = 1 maps
        // to pixel 400.
        Mapper m;
        m.screenHeight = static_cast<float>(screenHeight);
        Vec3 c = camera.Owner()->position();
        float halfH = camera.orthographicSize;
        float halfW = halfH * camera.Aspect();
        // A zero half extent gives scale 0, which collapses that axis to the screen centre instead
        // of dividing by zero.
        m.sx = halfW == 0 ? 0 : 0.5f * static_cast<float>(screenWidth) / halfW;
        m.sy = halfH == 0 ? 0 : 0.5f * static_cast<float>(screenHeight) / halfH;
        m.ox = 0.5f * static_cast<float>(screenWidth) - c.x * m.sx;
        m.oy = 0.5f * static_cast<float>(screenHeight) - c.y * m.sy;
        return m;
    }
    Vec2 ToPixels(Vec2 world) const {
        return {world.x * sx + ox, screenHeight - (world.y * sy + oy)};
    }
};

// An object's local plane (z = 0) straight to pixels.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }

    // Folds the matrix and the mapper into one step, so a vertex costs one Apply instead of a
    // matrix product and a ToPixels. The y row is negated because of the flip: screenHeight - (sy
    // * y + oy) becomes -sy on the linear terms and leaves the rest in ty. The matrix's z column
    // is dropped, since local points have z = 0.
    static Affine2 From(const Mat4& local, const Mapper& m) {
        Affine2 r;
        r.a = m.sx * local.At(0, 0);
        r.b = m.sx * local.At(0, 1);
        r.tx = m.sx * local.At(0, 3) + m.ox;
        r.c = -m.sy * local.At(1, 0);
        r.d = -m.sy * local.At(1, 1);
        r.ty = m.screenHeight - (m.sy * local.At(1, 3) + m.oy);
        return r;
    }
};

// The object's own transform; most UI objects are neither rotated nor
// scaled, and skipping the trigonometry for them halves the build.
Mat4 LocalMatrix(const Transform& t) {
    const Vec3& e = t.localEulerAngles;
    if (e.x != 0 || e.y != 0 || e.z != 0) return Mat4::Trs(t.localPosition, e, t.localScale);
    // Only the scale diagonal and the translation column are written, so this relies on a new Mat4
    // being the identity.
    Mat4 m;
    m.At(0, 0) = t.localScale.x;
    m.At(1, 1) = t.localScale.y;
    m.At(2, 2) = t.localScale.z;
    m.At(0, 3) = t.localPosition.x;
    m.At(1, 3) = t.localPosition.y;
    m.At(2, 3) = t.localPosition.z;
    return m;
}

// What the builder draws of one object, found in one pass over its components.
struct Parts {
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Button* button = nullptr;
    const ParticleEffect* particles = nullptr;
    const SpriteRenderer* sprite = nullptr;
    const Canvas* canvas = nullptr;
    const RectMask2D* mask = nullptr;
    const ScrollView* scrollView = nullptr;

    explicit Parts(const GameObject& o) {
        for (const auto& c : o.components()) {
            const Component* p = c.get();
            // The first component of each kind wins whether or not it is enabled; DrawUi tests
            // enabled later, so a second image does not step in for a disabled first one.
            if (auto* i = dynamic_cast<const Image*>(p))
                image = image ? image : i;
            else if (auto* t = dynamic_cast<const Text*>(p))
                text = text ? text : t;
            else if (auto* b = dynamic_cast<const Button*>(p))
                button = button ? button : b;
            else if (auto* m = dynamic_cast<const RectMask2D*>(p))
                mask = mask ? mask : m;
            else if (auto* v = dynamic_cast<const ScrollView*>(p))
                scrollView = scrollView ? scrollView : v;
            else if (auto* k = dynamic_cast<const Canvas*>(p))
                canvas = canvas ? canvas : k;
            else if (auto* e = dynamic_cast<const ParticleEffect*>(p))
                particles = particles ? particles : e;
            else if (auto* r = dynamic_cast<const SpriteRenderer*>(p))
                sprite = sprite ? sprite : r;
        }
    }
};

// The object's rectangle in its own space as the last layout left it
// (RectData.rect holds the size; the pivot sits at the origin).
Rect LaidOutLocalRect(const GameObject& o) {
    const RectData* rd = o.TryRect();
    // Without RectData the rectangle is empty. Otherwise a 100 by 40 rect with pivot (0.5, 0.5)
    // gives {-50, -20, 100, 40}, which puts the pivot at the local origin that the object's matrix
    // moves.
    if (!rd) return {};
    const float w = rd->rect.width, h = rd->rect.height;
    return {-rd->pivot.x * w, -rd->pivot.y * h, w, h};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Disjoint rectangles give zero size, never a negative one: x spans 0..10 and 20..30 give x0 = 20,
// x1 = 10 and width 0. Empty() then holds, and DrawUi drops the whole subtree.
ClipRect Intersect(ClipRect a, ClipRect b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Pixel edges rounded to the nearest pixel boundary: a pixel is inside when
// its centre is, as the rasteriser decides for triangles.
ClipRect ClipOf(const Rect& world, const Mapper& m) {
    Vec2 p0 = m.ToPixels({world.x, world.y});
    Vec2 p1 = m.ToPixels({world.x + world.width, world.y + world.height});
    // The y flip makes the world's lower edge the larger pixel y, so min and max sort the corners
    // again. Both edges are rounded, not the width, so neighbours sharing an edge share a pixel
    // boundary: 10.4 to 20.6 becomes 10 to 21, width 11.
    auto x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x)));
    auto x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
    auto y0 = static_cast<int>(std::lround(std::min(p0.y, p1.y)));
    auto y1 = static_cast<int>(std::lround(std::max(p0.y, p1.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The sprite's corner texture coordinates. At flips y, because fractions count up from the bottom
// and v counts down from the top: with v0 = 0.25 and v1 = 0.5, a y fraction of 0 gives 0.5 and 1
// gives 0.25. Without a sheet all four stay zero, matching the white texture that a null sheet
// selects.
struct SpriteUv {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // top-left, bottom-right
    explicit SpriteUv(const Sprite* sprite) {
        if (sprite && sprite->sheet) sprite->Uv(u0, v0, u1, v1);
    }
    // A fraction across the sprite, (0, 0) lower-left, to texture coordinates.
    Vec2 At(Vec2 f) const { return {u0 + f.x * (u1 - u0), v1 + f.y * (v0 - v1)}; }
};

std::shared_ptr<const SpriteSheet> SheetOf(const Sprite* sprite) {
    return sprite ? sprite->sheet : nullptr;
}

// Builds one frame. Run resets the output, draws the world pass, then walks each outermost canvas
// on top of it. The draw methods share the clip held by the draw list and the viewport stack, so
// the order of calls inside DrawUi matters.
class Builder {
  public:
    Builder(const World& world, DrawList& out) : world_(world), out_(out) {}

    void Run() {
        const Camera* camera = world_.MainCamera();
        // Reset must come first: it sets the frame size that the camera map is built from, and
        // opens the clip to the whole frame, which full_ then records.
        out_.Reset(world_.ScreenWidth(), world_.ScreenHeight(),
                   camera ? camera->background : kDefaultClearColor);
        full_ = out_.Clip();
        if (camera) cameraMap_ = Mapper::Through(*camera, out_.width, out_.height);
        if (camera) DrawWorldPass();
        // The UI's list is not changed by reading it; it only lacks a const overload.
        for (Canvas* canvas : CanvasesInDrawOrder(const_cast<World&>(world_))) {
            GameObject& root = canvas->gameObject();
            if (FindCanvas(root) != canvas) continue;  // nested: drawn with its outer canvas
            // The walk starts at the canvas, not at the scene root, so the transforms of its
            // ancestors have to be brought in here.
            const Mat4 parentWorld = root.parent() ? root.parent()->LocalToWorld() : Mat4{};
            viewports_.clear();
            // Overlay canvases draw without a camera. The others are skipped when there is none,
            // since cameraMap_ would still hold its defaults.
            if (canvas->IsOverlay())
                DrawUi(root, parentWorld, Mapper::Pixels(out_.height), full_);
            else if (camera)
                DrawUi(root, parentWorld, cameraMap_, full_);
        }
    }

  private:
    // Exactly one of sprite and particles is set, and DrawWorldPass picks the draw call by that.
    // The matrix is stored because sorting takes the item out of the hierarchy walk that computed
    // it.
    struct WorldItem {
        int order;
        const SpriteRenderer* sprite;
        const ParticleEffect* particles;
        Mat4 world;
    };

    void CollectWorld(const GameObject& o, const Mat4& parentWorld,
                      std::vector<WorldItem>& items) const {
        // A canvas ends the walk for its whole subtree, which DrawUi handles instead; otherwise
        // sprites below it would be drawn twice.
        if (!o.activeSelf() || o.GetComponent<Canvas>()) return;
        const Mat4 world = parentWorld * LocalMatrix(o.local());
        // Unlike Parts, this takes every enabled renderer on the object, each with its own sorting
        // order.
        for (const auto& c : o.components()) {
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->enabled)
                items.push_back({s->sortingOrder, s, nullptr, world});
            else if (auto* p = dynamic_cast<const ParticleEffect*>(c.get()); p && p->enabled)
                items.push_back({p->sortingOrder, nullptr, p, world});
        }
        for (const GameObject* child : o.children()) CollectWorld(*child, world, items);
    }

    void DrawWorldPass() {
        std::vector<WorldItem> items;
        for (const GameObject* root : world_.Roots()) CollectWorld(*root, Mat4{}, items);
        // Stability keeps hierarchy order among equals, so a parent stays beneath its children:
        // items A, B, C with orders 1, 0, 1 are drawn B, A, C.
        std::stable_sort(items.begin(), items.end(),
                         [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
        out_.SetClip(full_);
        for (const WorldItem& item : items) {
            if (item.sprite)
                DrawSpriteRenderer(*item.sprite, item.world, cameraMap_);
            else
                DrawParticles(*item.particles, cameraMap_);
        }
    }

    // Draws the object first and its children afterwards, so children cover their parent. The clip
    // passed in applies to the object itself; a narrower one may be handed to its children.
    void DrawUi(const GameObject& o, const Mat4& parentWorld, const Mapper& map, ClipRect clip) {
        if (!o.activeSelf() || clip.Empty()) return;
        const Parts parts(o);
        if (parts.canvas && !parts.canvas->enabled) return;
        const Mat4 world = parentWorld * LocalMatrix(o.local());
        // Set again for each object, because an earlier sibling's subtree may have left a narrower
        // clip in the draw list.
        out_.SetClip(clip);
        if (parts.image && parts.image->enabled)
            DrawImage(o, *parts.image, parts.button, world, map);
        if (parts.text && parts.text->enabled) DrawText(o, *parts.text, world, map);
        if (parts.particles && parts.particles->enabled) DrawParticles(*parts.particles, map);
        if (parts.sprite && parts.sprite->enabled) DrawSpriteRenderer(*parts.sprite, world, map);

        // The same rule as ClipsChildren, kept on the way down instead of
        // searched upwards from every object.
        const size_t viewportCount = viewports_.size();
        // Pushed before the search below, so a scroll view that is its own viewport is found too.
        // A viewport further down is matched when the walk reaches it.
        if (parts.scrollView) viewports_.push_back(ViewportOf(*parts.scrollView));
        bool clips = (parts.mask && parts.mask->enabled) ||
                     std::find(viewports_.begin(), viewports_.end(), &o) != viewports_.end();
        // Only the children get the narrowed clip; a mask's own image is drawn with the outer one.
        // Nested masks can only shrink it, since each step intersects with what came from above.
        ClipRect inner = clip;
        if (clips)
            if (const RectData* r = o.TryRect()) inner = Intersect(clip, ClipOf(r->worldRect, map));
        for (const GameObject* child : o.children()) DrawUi(*child, world, map, inner);
        // Drops this object's viewport, so siblings see the same stack as before.
        viewports_.resize(viewportCount);
    }

    void DrawImage(const GameObject& o, const Image& image, const Button* button, const Mat4& world,
                   const Mapper& map) {
        Color color = image.color;
        // The tint is applied before the alpha test, so a fully transparent tint hides the image
        // too. Channels multiply: 0.5 under a tint of 0.8 gives 0.4.
        if (button) color = Multiply(color, button->CurrentTint());
        if (color.a <= 0) return;
        const Affine2 toPixels = Affine2::From(world, map);
        const SpriteUv uv(image.sprite.get());
        const DrawColor dc = ToDrawColor(color);
        if (image.type == ImageType::Simple) {
            // A quad over the draw rect: the mesh helper's answer, without its allocations.
            const Rect r = ImageDrawRect(image, LaidOutLocalRect(o));
            if (r.width <= 0 || r.height <= 0) return;
            // Corners run from the lower left through lower right and upper right to upper left in
            // local space; the texture coordinates must follow the same order.
            const Vec2 corners[4] = {toPixels.Apply({r.x, r.y}),
                                     toPixels.Apply({r.x + r.width, r.y}),
                                     toPixels.Apply({r.x + r.width, r.y + r.height}),
                                     toPixels.Apply({r.x, r.y + r.height})};
            const Vec2 uvs[4] = {uv.At({0, 0}), uv.At({1, 0}), uv.At({1, 1}), uv.At({0, 1})};
            out_.AddQuad(corners, uvs, dc, SheetOf(image.sprite.get()));
            return;
        }
        UiMesh mesh = BuildImageMesh(image, LaidOutLocalRect(o));
        if (mesh.Empty()) return;
        // Mesh indices start at 0, but the command may already hold vertices from earlier draws.
        // If it holds 8, base is 8 and mesh index 0 becomes 8.
        uint32_t base = out_.Begin(SheetOf(image.sprite.get()));
        for (const UiVertex& v : mesh.vertices)
            out_.AddVertex(toPixels.Apply(v.position), uv.At(v.uv), dc);
        // Writing the bound as i + 2 avoids unsigned wraparound on a short index list and ignores
        // an incomplete last triple.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            out_.AddTriangle(base + mesh.indices[i], base + mesh.indices[i + 1],
                             base + mesh.indices[i + 2]);
    }

    void DrawText(const GameObject& o, const Text& text, const Mat4& world, const Mapper& map) {
        const Font* font = text.font ? text.font.get() : DefaultFont().get();
        if (!font || !font->atlas || text.text.empty() || text.color.a <= 0) return;
        LayoutText(*font, text.text, static_cast<float>(text.fontSize), text.alignment,
                   LaidOutLocalRect(o), layout_);
        if (layout_.glyphs.empty()) return;
        const Affine2 toPixels = Affine2::From(world, map);
        const DrawColor dc = ToDrawColor(text.color);
        // Turns atlas pixels into fractions: in an atlas 256 wide, a glyph at x = 64 with width 16
        // spans u 0.25 to 0.3125. The lower bound of 1 avoids dividing by zero.
        const float iw = 1.0f / static_cast<float>(std::max(1, font->atlas->width));
        const float ih = 1.0f / static_cast<float>(std::max(1, font->atlas->height));
        out_.Begin(font->atlas);
        for (const PlacedGlyph& pg : layout_.glyphs) {
            const Rect& q = pg.quad;
            const Rect& a = pg.glyph->atlasRect;
            const Vec2 corners[4] = {toPixels.Apply({q.x, q.y}),
                                     toPixels.Apply({q.x + q.width, q.y}),
                                     toPixels.Apply({q.x + q.width, q.y + q.height}),
                                     toPixels.Apply({q.x, q.y + q.height})};
            const float u0 = a.x * iw, u1 = (a.x + a.width) * iw;
            const float vTop = a.y * ih, vBottom = (a.y + a.height) * ih;
            // Atlas rows count from the top while the corners start at the lower left, so the
            // first two take vBottom.
            const Vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
            out_.AddQuad(corners, uvs, dc, font->atlas);
        }
    }

    void DrawSpriteRenderer(const SpriteRenderer& s, const Mat4& world, const Mapper& map) {
        if (!s.sprite || s.color.a <= 0) return;
        const Rect r = s.LocalBounds();
        if (r.width <= 0 || r.height <= 0) return;
        const Affine2 toPixels = Affine2::From(world, map);
        const SpriteUv uv(s.sprite.get());
        // Flipping mirrors the texture coordinates, not the corners, so the sprite keeps its
        // bounds wherever its pivot is.
        auto f = [&](float fx, float fy) {
            return uv.At({s.flipX ? 1 - fx : fx, s.flipY ? 1 - fy : fy});
        };
        const Vec2 corners[4] = {toPixels.Apply({r.x, r.y}), toPixels.Apply({r.x + r.width, r.y}),
                                 toPixels.Apply({r.x + r.width, r.y + r.height}),
                                 toPixels.Apply({r.x, r.y + r.height})};
        const Vec2 uvs[4] = {f(0, 0), f(1, 0), f(1, 1), f(0, 1)};
        out_.AddQuad(corners, uvs, ToDrawColor(s.color), SheetOf(s.sprite.get()));
    }

    // Particles live in world space; only their positions are mapped, so a
    // moving emitter leaves its particles behind.
    void DrawParticles(const ParticleEffect& effect, const Mapper& map) {
        const Sprite* sprite = effect.sprite.get();
        const SpriteUv uv(sprite);
        const auto sheet = SheetOf(sprite);
        for (const Particle& p : effect.Particles()) {
            if (p.color.a <= 0 || p.size <= 0) continue;
            const DrawColor dc = ToDrawColor(p.color);
            // Size is the full width in world units, so corners and rim points lie half of it from
            // the centre.
            const float h = p.size * 0.5f;
            const Vec2 c = p.position.XY();
            if (sprite) {
                const Vec2 corners[4] = {
                    map.ToPixels({c.x - h, c.y - h}), map.ToPixels({c.x + h, c.y - h}),
                    map.ToPixels({c.x + h, c.y + h}), map.ToPixels({c.x - h, c.y + h})};
                const Vec2 uvs[4] = {uv.At({0, 0}), uv.At({1, 0}), uv.At({1, 1}), uv.At({0, 1})};
                out_.AddQuad(corners, uvs, dc, sheet);
                continue;
            }
            uint32_t base = out_.Begin(nullptr);
            out_.AddVertex(map.ToPixels(c), {}, dc);
            for (int i = 0; i < kDotSegments; ++i) {
                float a = 2.0f * 3.14159265358979f * static_cast<float>(i) / kDotSegments;
                out_.AddVertex(map.ToPixels({c.x + h * std::cos(a), c.y + h * std::sin(a)}), {},
                               dc);
            }
            // A fan around the centre vertex at base. The modulo closes the circle: the last
            // triangle, i = 15, uses base, base + 16 and base + 1.
            for (uint32_t i = 0; i < kDotSegments; ++i)
                out_.AddTriangle(base, base + 1 + i, base + 1 + (i + 1) % kDotSegments);
        }
    }

    const World& world_;
    DrawList& out_;
    ClipRect full_;
    Mapper cameraMap_;
    TextLayoutResult layout_;
    std::vector<const GameObject*> viewports_;  // of scroll views above the object being drawn
};

}  // namespace

void BuildDrawList(const World& world, DrawList& out) {
    Builder(world, out).Run();
}

}  // namespace engine

// Turns the world into a draw list; the order of drawing is in render.h.
#include <algorithm>
#include <cmath>

#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "engine/world.h"

namespace engine {

namespace {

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
        Mapper m;
        m.screenHeight = static_cast<float>(screenHeight);
        Vec3 c = camera.Owner()->position();
        float halfH = camera.orthographicSize;
        float halfW = halfH * camera.Aspect();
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

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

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
    auto x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x)));
    auto x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
    auto y0 = static_cast<int>(std::lround(std::min(p0.y, p1.y)));
    auto y1 = static_cast<int>(std::lround(std::max(p0.y, p1.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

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

class Builder {
  public:
    Builder(const World& world, DrawList& out) : world_(world), out_(out) {}

    void Run() {
        const Camera* camera = world_.MainCamera();
        out_.Reset(world_.ScreenWidth(), world_.ScreenHeight(),
                   camera ? camera->background : kDefaultClearColor);
        full_ = out_.Clip();
        if (camera) cameraMap_ = Mapper::Through(*camera, out_.width, out_.height);
        if (camera) DrawWorldPass();
        // The UI's list is not changed by reading it; it only lacks a const overload.
        for (Canvas* canvas : CanvasesInDrawOrder(const_cast<World&>(world_))) {
            GameObject& root = canvas->gameObject();
            if (FindCanvas(root) != canvas) continue;  // nested: drawn with its outer canvas
            if (canvas->IsOverlay())
                DrawUi(root, Mapper::Pixels(out_.height), full_);
            else if (camera)
                DrawUi(root, cameraMap_, full_);
        }
    }

  private:
    struct WorldItem {
        int order;
        const SpriteRenderer* sprite;
        const ParticleEffect* particles;
    };

    void CollectWorld(const GameObject& o, std::vector<WorldItem>& items) const {
        if (!o.activeSelf() || o.GetComponent<Canvas>()) return;
        for (const auto& c : o.components()) {
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->enabled)
                items.push_back({s->sortingOrder, s, nullptr});
            else if (auto* p = dynamic_cast<const ParticleEffect*>(c.get()); p && p->enabled)
                items.push_back({p->sortingOrder, nullptr, p});
        }
        for (const GameObject* child : o.children()) CollectWorld(*child, items);
    }

    void DrawWorldPass() {
        std::vector<WorldItem> items;
        for (const GameObject* root : world_.Roots()) CollectWorld(*root, items);
        std::stable_sort(items.begin(), items.end(),
                         [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
        out_.SetClip(full_);
        for (const WorldItem& item : items) {
            if (item.sprite)
                DrawSpriteRenderer(*item.sprite, cameraMap_);
            else
                DrawParticles(*item.particles, cameraMap_);
        }
    }

    void DrawUi(const GameObject& o, const Mapper& map, ClipRect clip) {
        if (!o.activeSelf() || clip.Empty()) return;
        if (const Canvas* nested = o.GetComponent<Canvas>(); nested && !nested->enabled) return;
        out_.SetClip(clip);
        for (const auto& c : o.components()) {
            const Component* comp = c.get();
            if (auto* image = dynamic_cast<const Image*>(comp)) {
                if (image->enabled) DrawImage(o, *image, map);
            } else if (auto* text = dynamic_cast<const Text*>(comp)) {
                if (text->enabled) DrawText(o, *text, map);
            } else if (auto* p = dynamic_cast<const ParticleEffect*>(comp)) {
                if (p->enabled) DrawParticles(*p, map);
            } else if (auto* s = dynamic_cast<const SpriteRenderer*>(comp)) {
                if (s->enabled) DrawSpriteRenderer(*s, map);
            }
        }
        ClipRect inner = clip;
        if (ClipsChildren(o))
            if (const RectData* r = o.TryRect()) inner = Intersect(clip, ClipOf(r->worldRect, map));
        for (const GameObject* child : o.children()) DrawUi(*child, map, inner);
    }

    void DrawImage(const GameObject& o, const Image& image, const Mapper& map) {
        Color color = image.color;
        if (const Button* button = o.GetComponent<Button>())
            color = Multiply(color, button->CurrentTint());
        if (color.a <= 0) return;
        UiMesh mesh = BuildImageMesh(image, OwnLocalRect(o));
        if (mesh.Empty()) return;
        const Affine2 toPixels = Affine2::From(o.LocalToWorld(), map);
        const SpriteUv uv(image.sprite.get());
        const DrawColor dc = ToDrawColor(color);
        uint32_t base = out_.Begin(SheetOf(image.sprite.get()));
        for (const UiVertex& v : mesh.vertices)
            out_.AddVertex(toPixels.Apply(v.position), uv.At(v.uv), dc);
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            out_.AddTriangle(base + mesh.indices[i], base + mesh.indices[i + 1],
                             base + mesh.indices[i + 2]);
    }

    void DrawText(const GameObject& o, const Text& text, const Mapper& map) {
        const Font* font = text.font ? text.font.get() : DefaultFont().get();
        if (!font || !font->atlas || text.text.empty() || text.color.a <= 0) return;
        LayoutText(*font, text.text, static_cast<float>(text.fontSize), text.alignment,
                   OwnLocalRect(o), layout_);
        if (layout_.glyphs.empty()) return;
        const Affine2 toPixels = Affine2::From(o.LocalToWorld(), map);
        const DrawColor dc = ToDrawColor(text.color);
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
            const Vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
            out_.AddQuad(corners, uvs, dc, font->atlas);
        }
    }

    void DrawSpriteRenderer(const SpriteRenderer& s, const Mapper& map) {
        if (!s.sprite || s.color.a <= 0) return;
        const Rect r = s.LocalBounds();
        if (r.width <= 0 || r.height <= 0) return;
        const Affine2 toPixels = Affine2::From(s.Owner()->LocalToWorld(), map);
        const SpriteUv uv(s.sprite.get());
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
            for (uint32_t i = 0; i < kDotSegments; ++i)
                out_.AddTriangle(base, base + 1 + i, base + 1 + (i + 1) % kDotSegments);
        }
    }

    const World& world_;
    DrawList& out_;
    ClipRect full_;
    Mapper cameraMap_;
    TextLayoutResult layout_;
};

}  // namespace

void BuildDrawList(const World& world, DrawList& out) {
    Builder(world, out).Run();
}

}  // namespace engine

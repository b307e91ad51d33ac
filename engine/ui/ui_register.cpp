// Scene-file readers and dump writers of the UI component types.
#include <cmath>

#include "engine/scene/json_values.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_json.h"

namespace engine {
namespace {

using nlohmann::json;
using namespace uijson;

const std::vector<std::string> kAlignments = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                              "MiddleLeft", "MiddleCenter", "MiddleRight",
                                              "LowerLeft",  "LowerCenter",  "LowerRight"};

template <class T>
T& As(Component& c) {
    return static_cast<T&>(c);
}
template <class T>
const T& As(const Component& c) {
    return static_cast<const T&>(c);
}

template <class T>
ComponentType Type(std::function<void(T&, const json&, SceneContext&)> read,
                   std::function<void(const T&, json&)> dump) {
    ComponentType t;
    t.name = T().TypeName();
    t.create = [] { return std::make_unique<T>(); };
    t.read = [read](Component& c, const json& j, SceneContext& ctx) { read(As<T>(c), j, ctx); };
    t.dump = [dump](const Component& c, json& out) { dump(As<T>(c), out); };
    return t;
}

void ReadCanvas(Canvas& c, const json& j, SceneContext& ctx) {
    bool modeGiven = false, referenceGiven = false;
    ReadKeys(j, ctx, "Canvas",
             {{"renderMode",
               [&c](const json& v) {
                   // A camera-space canvas draws like an overlay in a 2D app.
                   if (v == "ScreenSpaceOverlay" || v == "ScreenSpaceCamera" || v == 0 || v == 1)
                       c.renderMode = CanvasRenderMode::ScreenSpaceOverlay;
                   else if (v == "WorldSpace" || v == 2)
                       c.renderMode = CanvasRenderMode::WorldSpace;
                   else
                       return false;
                   return true;
               }},
              {"scaleMode",
               [&c, &modeGiven](const json& v) {
                   modeGiven = true;
                   return EnumKey(c.scaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"})(v);
               }},
              {"scaleFactor", FloatKey(c.scaleFactor)},
              {"referenceResolution",
               [&c, &referenceGiven](const json& v) {
                   referenceGiven = true;
                   engine::Vec2 size;
                   if (!ReadVec2(v, size) || size.x <= 0 || size.y <= 0) return false;
                   c.referenceResolution = size;
                   return true;
               }},
              {"matchWidthOrHeight", FloatKey(c.matchWidthOrHeight)},
              {"sortOrder", IntKey(c.sortOrder)},
              {"enabled", BoolKey(c.enabled)}});
    // A design size only means something when scaling to it.
    if (referenceGiven && !modeGiven) c.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
}

void DumpCanvas(const Canvas& c, json& out) {
    out["renderMode"] = c.IsOverlay() ? "ScreenSpaceOverlay" : "WorldSpace";
    out["sortOrder"] = c.sortOrder;
    out["scale"] = c.CurrentScaleFactor();
    if (!c.enabled) out["enabled"] = false;
}

void ReadImage(Image& im, const json& j, SceneContext& ctx) {
    std::string originName;
    ReadKeys(j, ctx, "Image",
             {{"sprite", AssetKey(im.sprite, ctx)},
              {"color", ColorKey(im.color)},
              {"raycastTarget", BoolKey(im.raycastTarget)},
              {"preserveAspect", BoolKey(im.preserveAspect)},
              {"enabled", BoolKey(im.enabled)},
              {"imageType", EnumKey(im.type, {"Simple", "Filled"})},
              {"fillMethod", EnumKey(im.fillMethod, {"Horizontal", "Vertical", "Radial360"})},
              {"fillOrigin",
               [&im, &originName](const json& v) {
                   if (v.is_string()) {
                       originName = v.get<std::string>();  // resolved once the method is known
                       return true;
                   }
                   int n = 0;
                   if (!ReadInt(v, n) || n < 0 || n > 3) return false;
                   im.fillOrigin = n;
                   return true;
               }},
              {"fillClockwise", BoolKey(im.fillClockwise)},
              {"fillAmount", [&im](const json& v) {
                   float f = 0;
                   if (!ReadFloat(v, f)) return false;
                   im.SetFillAmount(f);
                   return true;
               }}});
    if (!originName.empty()) {
        std::vector<std::string> names;
        switch (im.fillMethod) {
            case FillMethod::Horizontal:
                names = {"Left", "Right"};
                break;
            case FillMethod::Vertical:
                names = {"Bottom", "Top"};
                break;
            case FillMethod::Radial360:
                names = {"Bottom", "Right", "Top", "Left"};
                break;
        }
        bool found = false;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == originName) {
                im.fillOrigin = static_cast<int>(i);
                found = true;
            }
        if (!found) ctx.Warn("Image: fillOrigin '" + originName + "' does not fit the fill method");
    }
}

void DumpImage(const Image& im, json& out) {
    out["sprite"] = im.sprite ? json(im.sprite->path) : json(nullptr);
    out["color"] = ToJson(im.color);
    if (im.type == ImageType::Filled) {
        static const char* kMethods[] = {"Horizontal", "Vertical", "Radial360"};
        out["imageType"] = "Filled";
        out["fillMethod"] = kMethods[static_cast<int>(im.fillMethod)];
        out["fillOrigin"] = im.fillOrigin;
        out["fillClockwise"] = im.fillClockwise;
    }
    out["fillAmount"] = im.FillAmount();
    if (!im.enabled) out["enabled"] = false;
}

void ReadText(Text& t, const json& j, SceneContext& ctx) {
    ReadKeys(j, ctx, "Text",
             {{"text",
               [&t, &ctx](const json& v) {
                   if (!ReadString(v, t.text)) return false;
                   if (t.text.size() > kMaxTextBytes) {
                       ctx.Warn("Text: a text of " + std::to_string(t.text.size()) +
                                " bytes is cut to the first " + std::to_string(kMaxTextBytes));
                       t.text = CutUtf8(t.text, kMaxTextBytes);
                   }
                   return true;
               }},
              {"color", ColorKey(t.color)},
              {"fontSize",
               [&t](const json& v) {
                   float f = 0;
                   if (!ReadFloat(v, f) || f < 0 || f > 10000) return false;
                   t.fontSize = static_cast<int>(std::lround(f));
                   return true;
               }},
              {"alignment", EnumKey(t.alignment, kAlignments)},
              {"font", AssetKey(t.font, ctx)},
              {"raycastTarget", BoolKey(t.raycastTarget)},
              {"enabled", BoolKey(t.enabled)}});
}

void DumpText(const Text& t, json& out) {
    out["text"] = t.text;
    out["color"] = ToJson(t.color);
    out["fontSize"] = t.fontSize;
    if (!t.enabled) out["enabled"] = false;
}

void ReadButton(Button& b, const json& j, SceneContext& ctx) {
    ReadKeys(j, ctx, "Button",
             {{"interactable", BoolKey(b.interactable)},
              {"onClick", BindingListKey(b.onClick, ctx)},
              {"normalColor", ColorKey(b.normalColor)},
              {"pressedColor", ColorKey(b.pressedColor)},
              {"disabledColor", ColorKey(b.disabledColor)}});
}

void DumpButton(const Button& b, json& out) {
    out["interactable"] = b.interactable;
    json clicks = json::array();
    for (const Binding& binding : b.onClick) clicks.push_back(DumpBinding(binding));
    out["onClick"] = clicks;
}

void ReadScrollView(ScrollView& s, const json& j, SceneContext& ctx) {
    ReadKeys(j, ctx, "ScrollView",
             {{"content", ObjectKey(s.content, ctx)},
              {"viewport", ObjectKey(s.viewport, ctx)},
              {"horizontal", BoolKey(s.horizontal)},
              {"vertical", BoolKey(s.vertical)},
              {"movementType", EnumKey(s.movementType, {"Unrestricted", "Elastic", "Clamped"})},
              {"elasticity", FloatKey(s.elasticity)},
              {"inertia", BoolKey(s.inertia)},
              {"decelerationRate",
               [&s](const json& v) {
                   float f = 0;
                   if (!ReadFloat(v, f) || f < 0 || f > 1) return false;
                   s.decelerationRate = f;
                   return true;
               }},
              {"dragThreshold", FloatKey(s.dragThreshold)},
              {"velocity", Vec2Key(s.velocity)},
              {"enabled", BoolKey(s.enabled)},
              {"onBeginDrag", BindingListKey(s.onBeginDrag, ctx)},
              {"onEndDrag", BindingListKey(s.onEndDrag, ctx)}});
}

void DumpScrollView(const ScrollView& s, json& out) {
    out["content"] = PathOf(s.content);
    out["position"] = ToJson(s.ContentPosition());
    out["velocity"] = ToJson(s.velocity);
    out["dragging"] = s.IsDragging();
}

bool ReadPadding(const json& v, Padding& p) {
    Padding out;
    if (v.is_array() && v.size() == 4) {
        if (!ReadFloat(v[0], out.left) || !ReadFloat(v[1], out.right) ||
            !ReadFloat(v[2], out.top) || !ReadFloat(v[3], out.bottom))
            return false;
    } else if (v.is_object()) {
        for (const auto& [key, value] : v.items()) {
            float* f = key == "left"     ? &out.left
                       : key == "right"  ? &out.right
                       : key == "top"    ? &out.top
                       : key == "bottom" ? &out.bottom
                                         : nullptr;
            if (!f || !ReadFloat(value, *f)) return false;
        }
    } else {
        return false;
    }
    p = out;
    return true;
}

void ReadGrid(GridLayoutGroup& g, const json& j, SceneContext& ctx) {
    ReadKeys(
        j, ctx, "GridLayoutGroup",
        {{"cellSize", Vec2Key(g.cellSize)},
         {"spacing", Vec2Key(g.spacing)},
         {"padding", [&g](const json& v) { return ReadPadding(v, g.padding); }},
         {"startCorner",
          EnumKey(g.startCorner, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"})},
         {"constraint", EnumKey(g.constraint, {"Flexible", "FixedColumnCount", "FixedRowCount"})},
         {"constraintCount",
          [&g](const json& v) {
              int n = 0;
              if (!ReadInt(v, n) || n < 1) return false;
              g.constraintCount = n;
              return true;
          }},
         {"childAlignment", EnumKey(g.childAlignment, kAlignments)},
         {"enabled", BoolKey(g.enabled)}});
}

void DumpGrid(const GridLayoutGroup& g, json& out) {
    out["cellSize"] = ToJson(g.cellSize);
    out["spacing"] = ToJson(g.spacing);
    out["constraintCount"] = g.constraintCount;
}

void ReadRectMask(RectMask2D& m, const json& j, SceneContext& ctx) {
    ReadKeys(j, ctx, "RectMask2D", {{"enabled", BoolKey(m.enabled)}});
}

void DumpRectMask(const RectMask2D& m, json& out) {
    out["enabled"] = m.enabled;
}

void ReadSpriteRenderer(SpriteRenderer& r, const json& j, SceneContext& ctx) {
    ReadKeys(j, ctx, "SpriteRenderer",
             {{"sprite", AssetKey(r.sprite, ctx)},
              {"color", ColorKey(r.color)},
              {"flipX", BoolKey(r.flipX)},
              {"flipY", BoolKey(r.flipY)},
              {"sortingOrder", IntKey(r.sortingOrder)},
              {"enabled", BoolKey(r.enabled)}});
}

void DumpSpriteRenderer(const SpriteRenderer& r, json& out) {
    out["sprite"] = r.sprite ? json(r.sprite->path) : json(nullptr);
    out["color"] = ToJson(r.color);
    out["sortingOrder"] = r.sortingOrder;
    if (r.flipX) out["flipX"] = true;
    if (r.flipY) out["flipY"] = true;
    if (!r.enabled) out["enabled"] = false;
}

void ReadParticles(ParticleEffect& p, const json& j, SceneContext& ctx) {
    ReadKeys(j, ctx, "ParticleEffect",
             {{"playOnAwake", BoolKey(p.playOnAwake)},
              {"looping", BoolKey(p.looping)},
              {"duration", FloatKey(p.duration)},
              {"emissionRate", FloatKey(p.emissionRate)},
              {"burst", IntKey(p.burst)},
              {"maxParticles",
               [&p](const json& v) {
                   int n = 0;
                   if (!ReadInt(v, n) || n < 0 || n > 100000) return false;
                   p.maxParticles = n;
                   return true;
               }},
              {"lifetime", FloatKey(p.lifetime)},
              {"startSpeed", FloatKey(p.startSpeed)},
              {"speedVariation", FloatKey(p.speedVariation)},
              {"direction", Vec2Key(p.direction)},
              {"spreadDegrees", FloatKey(p.spreadDegrees)},
              {"startSize", FloatKey(p.startSize)},
              {"endSize", FloatKey(p.endSize)},
              {"startColor", ColorKey(p.startColor)},
              {"endColor", ColorKey(p.endColor)},
              {"gravity", Vec2Key(p.gravity)},
              {"seed",
               [&p](const json& v) {
                   if (!v.is_number_unsigned() && !v.is_number_integer()) return false;
                   long long s = v.get<long long>();
                   if (s < 0 || s > 0xffffffffLL) return false;
                   p.seed = static_cast<uint32_t>(s);
                   return true;
               }},
              {"sprite", AssetKey(p.sprite, ctx)},
              {"sortingOrder", IntKey(p.sortingOrder)},
              {"enabled", BoolKey(p.enabled)}});
}

void DumpParticles(const ParticleEffect& p, json& out) {
    out["playing"] = p.IsPlaying();
    out["particles"] = p.Particles().size();
}

}  // namespace

void RegisterUiComponents() {
    RegisterSpriteAssetType();
    ComponentTypes& types = ComponentTypes::Get();
    types.Add(Type<Canvas>(ReadCanvas, DumpCanvas));
    types.Add(Type<Image>(ReadImage, DumpImage));
    types.Add(Type<Text>(ReadText, DumpText));
    types.Add(Type<Button>(ReadButton, DumpButton));
    types.Add(Type<ScrollView>(ReadScrollView, DumpScrollView));
    types.Add(Type<GridLayoutGroup>(ReadGrid, DumpGrid));
    types.Add(Type<RectMask2D>(ReadRectMask, DumpRectMask));
    types.Add(Type<SpriteRenderer>(ReadSpriteRenderer, DumpSpriteRenderer));
    types.Add(Type<ParticleEffect>(ReadParticles, DumpParticles));
}

}  // namespace engine

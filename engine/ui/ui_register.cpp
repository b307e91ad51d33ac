// Scene-file descriptions and dump writers of the UI component types.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/binding.h"
#include "engine/scene/component_builder.h"
#include "engine/scene/json_values.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

using nlohmann::json;

// Kept in the order of TextAlignment, as a name's position stands for the enum value:
// "MiddleRight" is entry 5 and enumerator 5. The list is built during static initialisation, so
// TextType and GridType must not run before that has happened.
const std::vector<std::string> kAlignments = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                              "MiddleLeft", "MiddleCenter", "MiddleRight",
                                              "LowerLeft",  "LowerCenter",  "LowerRight"};

// A reference that resolves to no object becomes JSON null, so the dump still has the key.
json PathOf(const Ref<GameObject>& ref) {
    GameObject* go = ref.TryGet();
    return go ? json(go->Path()) : json(nullptr);
}

// Bindings from an array; the list stays where it is until the load ends.
template <class C>
void BindingList(ComponentBuilder<C>& b, const std::string& name, std::vector<Binding> C::*member) {
    // The reader outlives this call, so it captures the member pointer by value and applies it to
    // whichever component is being read. That lets one template serve Button and ScrollView lists
    // alike. Anything but an array is refused by returning false, before the list is touched.
    b.Key(name, "a list of bindings [...]", [member](C& c, const json& v, SceneContext& ctx) {
        if (!v.is_array()) return false;
        ReadBindings(v, ctx, c.*member);
        return true;
    });
}

void DumpCanvas(const Canvas& c, json& out) {
    // There are only two names to write: CanvasType stores ScreenSpaceCamera as an overlay, so a
    // canvas read with that mode is dumped as ScreenSpaceOverlay.
    out["renderMode"] = c.IsOverlay() ? "ScreenSpaceOverlay" : "WorldSpace";
    out["sortOrder"] = c.sortOrder;
    out["scale"] = c.CurrentScaleFactor();
    // Written only when false, so a missing key means enabled. The image, text and sprite dumps
    // follow the same rule; the mask dump writes the key in both cases.
    if (!c.enabled) out["enabled"] = false;
}

void DumpImage(const Image& im, json& out) {
    out["sprite"] = im.sprite ? json(im.sprite->path) : json(nullptr);
    out["color"] = ToJson(im.color);
    // The fill settings are left out for a simple image, while fillAmount below is written for
    // both types.
    if (im.type == ImageType::Filled) {
        static const char* kMethods[] = {"Horizontal", "Vertical", "Radial360"};
        out["imageType"] = "Filled";
        // Indexed by the enum value without a range check. A new fill method therefore needs a
        // name here, in the fillMethod list of ImageComponentType and a case in FillOriginNames,
        // with the order kept the same.
        out["fillMethod"] = kMethods[static_cast<int>(im.fillMethod)];
        // Written as a number even if the scene gave a name: "Top" on a Vertical fill comes out as
        // 1.
        out["fillOrigin"] = im.fillOrigin;
        out["fillClockwise"] = im.fillClockwise;
    }
    out["fillAmount"] = im.FillAmount();
    if (!im.enabled) out["enabled"] = false;
}

void DumpText(const Text& t, json& out) {
    out["text"] = t.text;
    out["color"] = ToJson(t.color);
    out["fontSize"] = t.fontSize;
    if (!t.enabled) out["enabled"] = false;
}

void DumpButton(const Button& b, json& out) {
    out["interactable"] = b.interactable;
    // Starts as an explicit array so that a button without bindings dumps [] and not null, which
    // is what a default json value would give.
    json clicks = json::array();
    for (const Binding& binding : b.onClick) clicks.push_back(DumpBinding(binding));
    out["onClick"] = clicks;
}

// Mostly reports the running state (position, velocity, dragging) and not the settings from the
// scene file; of the keys ScrollViewType reads, only content and velocity appear again here.
void DumpScrollView(const ScrollView& s, json& out) {
    out["content"] = PathOf(s.content);
    out["position"] = ToJson(s.ContentPosition());
    out["velocity"] = ToJson(s.velocity);
    out["dragging"] = s.IsDragging();
}

void DumpGrid(const GridLayoutGroup& g, json& out) {
    out["cellSize"] = ToJson(g.cellSize);
    out["spacing"] = ToJson(g.spacing);
    out["constraintCount"] = g.constraintCount;
}

void DumpRectMask(const RectMask2D& m, json& out) {
    out["enabled"] = m.enabled;
}

void DumpSpriteRenderer(const SpriteRenderer& r, json& out) {
    out["sprite"] = r.sprite ? json(r.sprite->path) : json(nullptr);
    out["color"] = ToJson(r.color);
    out["sortingOrder"] = r.sortingOrder;
    // Flips appear only when set; a missing key means the sprite is not mirrored on that axis.
    if (r.flipX) out["flipX"] = true;
    if (r.flipY) out["flipY"] = true;
    if (!r.enabled) out["enabled"] = false;
}

void DumpParticles(const ParticleEffect& p, json& out) {
    out["playing"] = p.IsPlaying();
    // Only the number of live entries is written, so the dump stays the same length however many
    // particles there are.
    out["particles"] = p.Particles().size();
}

ComponentType CanvasType() {
    // TypeName is asked of a temporary Canvas, so the name used in scene files is the one the
    // class itself reports. The other builders below do the same with their own types.
    ComponentBuilder<Canvas> b(Canvas().TypeName());
    // Needs its own reader because three names, or the numbers 0 to 2, map onto two modes: 1
    // stores the same mode as 0, and 2 stores WorldSpace. Other values are refused and leave
    // renderMode alone.
    b.Key("renderMode", "ScreenSpaceOverlay, ScreenSpaceCamera or WorldSpace",
          [](Canvas& c, const json& v, SceneContext&) {
              // A camera-space canvas draws like an overlay in a 2D app.
              if (v == "ScreenSpaceOverlay" || v == "ScreenSpaceCamera" || v == 0 || v == 1)
                  c.renderMode = CanvasRenderMode::ScreenSpaceOverlay;
              else if (v == "WorldSpace" || v == 2)
                  c.renderMode = CanvasRenderMode::WorldSpace;
              else
                  return false;
              return true;
          })
        .Enum("scaleMode", &Canvas::scaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"})
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Key("referenceResolution", "[width, height] of numbers > 0",
             [](Canvas& c, const json& v, SceneContext&) {
                 // Read into a local first, so a refused value such as [0, 600] leaves the canvas
                 // with the resolution it had.
                 engine::Vec2 size;
                 if (!ReadVec2(v, size) || size.x <= 0 || size.y <= 0) return false;
                 c.referenceResolution = size;
                 return true;
             })
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("enabled", &Canvas::enabled)
        .AfterRead([](Canvas& c, const json& j, SceneContext&) {
            // A design size only means something when scaling to it.
            if (j.contains("referenceResolution") && !j.contains("scaleMode"))
                c.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        })
        .Dump(DumpCanvas);
    return b.Build();
}

// The names a fill origin goes by depend on the fill method.
std::vector<std::string> FillOriginNames(FillMethod method) {
    // The position in the returned list is the number stored in fillOrigin, so the order matters:
    // "Top" is 1 for Vertical but 2 for Radial360, and "Right" is 1 for both Horizontal and
    // Radial360.
    switch (method) {
        case FillMethod::Horizontal:
            return {"Left", "Right"};
        case FillMethod::Vertical:
            return {"Bottom", "Top"};
        case FillMethod::Radial360:
            return {"Bottom", "Right", "Top", "Left"};
    }
    // Reached only by a value that matches no case; with an empty list no origin name can match.
    return {};
}

ComponentType ImageComponentType() {
    // The position of a name in an Enum list has to agree with the enumerator it stands for, so
    // entries must not be reordered on their own.
    return ComponentBuilder<Image>(Image().TypeName())
        .Asset("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("enabled", &Image::enabled)
        .Enum("imageType", &Image::type, {"Simple", "Filled"})
        .Enum("fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial360"})
        // A name is resolved once the method is known (after every key).
        .Key("fillOrigin", "an origin name or an integer 0..3",
             [](Image& im, const json& v, SceneContext&) {
                 // Accepted without a look at the name and without storing anything. The AfterRead
                 // step below finds the same string in the JSON and either resolves it or warns
                 // about it.
                 if (v.is_string()) return true;
                 int n = 0;
                 if (!ReadInt(v, n) || n < 0 || n > 3) return false;
                 im.fillOrigin = n;
                 return true;
             })
        .Field("fillClockwise", &Image::fillClockwise)
        // A fill past either end shows the image full or empty, which is what
        // the author most likely meant; it is clamped with a warning.
        .Setter("fillAmount", &Image::SetFillAmount, Between(0, 1, ValueRange::Outside::Clamp))
        .AfterRead([](Image& im, const json& j, SceneContext& ctx) {
            // Receives the whole component object, so the key is looked up again. A missing
            // origin, or one that is not a string, needs nothing more here.
            auto origin = j.find("fillOrigin");
            if (origin == j.end() || !origin->is_string()) return;
            const std::vector<std::string> names = FillOriginNames(im.fillMethod);
            int index = 0;
            // With "fillMethod": "Radial360" and "fillOrigin": "Top" the index is 2, in whichever
            // order the two keys are read. An unknown name only warns, and fillOrigin keeps its
            // value.
            if (keys::ReadEnum(*origin, names, index))
                im.fillOrigin = index;
            else
                WarnValue(ctx, "fillOrigin", keys::ExpectedEnum(names), *origin);
        })
        .Dump(DumpImage)
        .Build();
}

ComponentType TextType() {
    return ComponentBuilder<Text>(Text().TypeName())
        .Key("text", keys::Expected(static_cast<const std::string*>(nullptr)),
             [](Text& t, const json& v, SceneContext& ctx) {
                 if (!ReadString(v, t.text)) return false;
                 // Translated before the size check, so the limit and the size in the warning
                 // apply to the text the label will hold, not to the one in the file.
                 t.text = TranslateText(t.text);
                 if (t.text.size() > kMaxTextBytes) {
                     ctx.Warn("a text of " + std::to_string(t.text.size()) +
                              " bytes is cut to the first " + std::to_string(kMaxTextBytes));
                     // The result can be a little shorter than the limit: if a three-byte
                     // character starts at byte 4095, it is dropped whole and 4095 bytes remain.
                     t.text = CutUtf8(t.text, kMaxTextBytes);
                 }
                 // A cut text still counts as read; the warning above is its only report.
                 return true;
             })
        .Field("color", &Text::color)
        .Number<float>("fontSize", Between(0, 10000), false,
                       [](Text& t, float f) { t.fontSize = static_cast<int>(std::lround(f)); })
        .Enum("alignment", &Text::alignment, kAlignments)
        .Asset("font", &Text::font)
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("enabled", &Text::enabled)
        .Dump(DumpText)
        .Build();
}

ComponentType ButtonType() {
    ComponentBuilder<Button> b(Button().TypeName());
    b.Field("interactable", &Button::interactable)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Dump(DumpButton);
    // BindingList is a free function taking the builder by reference, not a chained method, which
    // is why b is a named variable here and in ScrollViewType.
    BindingList(b, "onClick", &Button::onClick);
    return b.Build();
}

ComponentType ScrollViewType() {
    ComponentBuilder<ScrollView> b(ScrollView().TypeName());
    b.Object("content", &ScrollView::content)
        .Object("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Enum("movementType", &ScrollView::movementType, {"Unrestricted", "Elastic", "Clamped"})
        .Field("elasticity", &ScrollView::elasticity)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate, Between(0, 1))
        .Field("dragThreshold", &ScrollView::dragThreshold)
        .Field("velocity", &ScrollView::velocity)
        .Field("enabled", &ScrollView::enabled)
        .Dump(DumpScrollView);
    BindingList(b, "onBeginDrag", &ScrollView::onBeginDrag);
    BindingList(b, "onEndDrag", &ScrollView::onEndDrag);
    return b.Build();
}

// Takes either an array of exactly four numbers, in the order left, right, top, bottom, or an
// object naming some of the sides. [1, 2, 3] is refused, while an empty object is accepted and
// gives the default padding.
bool ReadPadding(const json& v, Padding& p) {
    // Collects the sides apart from p, so a failure halfway does not leave p partly changed. Sides
    // an object leaves out get Padding's defaults, not what p held before: {"left": 8} resets the
    // other three.
    Padding out;
    if (v.is_array() && v.size() == 4) {
        if (!ReadFloat(v[0], out.left) || !ReadFloat(v[1], out.right) ||
            !ReadFloat(v[2], out.top) || !ReadFloat(v[3], out.bottom))
            return false;
    } else if (v.is_object()) {
        for (const auto& [key, value] : v.items()) {
            // Picks the side to write by its name; a name that is none of the four gives null.
            float* f = key == "left"     ? &out.left
                       : key == "right"  ? &out.right
                       : key == "top"    ? &out.top
                       : key == "bottom" ? &out.bottom
                                         : nullptr;
            // One unknown side or bad number refuses the whole value, so a misspelt name is not
            // silently dropped.
            if (!f || !ReadFloat(value, *f)) return false;
        }
    } else {
        return false;
    }
    p = out;
    return true;
}

// The childAlignment key shares kAlignments with Text, so a change to that list affects both
// components.
ComponentType GridType() {
    return ComponentBuilder<GridLayoutGroup>(GridLayoutGroup().TypeName())
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Key("padding", "[left, right, top, bottom] or {\"left\": n, ...}",
             [](GridLayoutGroup& g, const json& v, SceneContext&) {
                 return ReadPadding(v, g.padding);
             })
        .Enum("startCorner", &GridLayoutGroup::startCorner,
              {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"})
        .Enum("constraint", &GridLayoutGroup::constraint,
              {"Flexible", "FixedColumnCount", "FixedRowCount"})
        .Field("constraintCount", &GridLayoutGroup::constraintCount, AtLeast(1))
        .Enum("childAlignment", &GridLayoutGroup::childAlignment, kAlignments)
        .Field("enabled", &GridLayoutGroup::enabled)
        .Dump(DumpGrid)
        .Build();
}

ComponentType RectMaskType() {
    return ComponentBuilder<RectMask2D>(RectMask2D().TypeName())
        .Field("enabled", &RectMask2D::enabled)
        .Dump(DumpRectMask)
        .Build();
}

ComponentType SpriteRendererType() {
    return ComponentBuilder<SpriteRenderer>(SpriteRenderer().TypeName())
        .Asset("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("enabled", &SpriteRenderer::enabled)
        .Dump(DumpSpriteRenderer)
        .Build();
}

ComponentType ParticlesType() {
    return ComponentBuilder<ParticleEffect>(ParticleEffect().TypeName())
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("looping", &ParticleEffect::looping)
        .Field("duration", &ParticleEffect::duration)
        .Field("emissionRate", &ParticleEffect::emissionRate)
        .Field("burst", &ParticleEffect::burst)
        .Field("maxParticles", &ParticleEffect::maxParticles, Between(0, 100000))
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("startSpeed", &ParticleEffect::startSpeed)
        .Field("speedVariation", &ParticleEffect::speedVariation)
        .Field("direction", &ParticleEffect::direction)
        .Field("spreadDegrees", &ParticleEffect::spreadDegrees)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("endSize", &ParticleEffect::endSize)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("endColor", &ParticleEffect::endColor)
        .Field("gravity", &ParticleEffect::gravity)
        .Key("seed", "an integer 0..4294967295",
             [](ParticleEffect& p, const json& v, SceneContext&) {
                 // Lets whole numbers through only: 5.0 is a floating-point value to the JSON
                 // library and is refused.
                 if (!v.is_number_unsigned() && !v.is_number_integer()) return false;
                 // Held in a type wider than 32 bits so the range check sees the real value. Cast
                 // straight to uint32_t, 4294967296 would wrap to 0 and -1 to 4294967295.
                 long long s = v.get<long long>();
                 if (s < 0 || s > 0xffffffffLL) return false;
                 p.seed = static_cast<uint32_t>(s);
                 return true;
             })
        .Asset("sprite", &ParticleEffect::sprite)
        .Field("sortingOrder", &ParticleEffect::sortingOrder)
        .Field("enabled", &ParticleEffect::enabled)
        .Dump(DumpParticles)
        .Build();
}

}  // namespace

// Has to run before scenes that use these components are read. The types added here carry the key
// readers and dump functions built above, so a new UI component needs its builder function added
// to the list below.
void RegisterUiComponents() {
    RegisterSpriteAssetType();
    ComponentTypes& types = ComponentTypes::Get();
    // Elements of an initializer list are const, so t is taken by value: each is copied once, and
    // the copy can then be moved into the registry.
    for (ComponentType t :
         {CanvasType(), ImageComponentType(), TextType(), ButtonType(), ScrollViewType(),
          GridType(), RectMaskType(), SpriteRendererType(), ParticlesType()})
        types.Add(std::move(t));
}

}  // namespace engine

#include "engine/ui/captions.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay.h"
#include "engine/ui/overlay_kit.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace engine {
namespace {

// A bold capital stands about 0.73 of the font size: the size that gives the
// letter height asked for.
constexpr float kCaptionCapitalPerEm = 0.73f;
// The band holds up to two lines, with a margin, in the middle of the screen,
// clear of the corner buttons and above a banner ad (8 mm on any screen).
constexpr float kCaptionBandLines = 2.4f;
constexpr float kCaptionWidthShare = 0.7f;
constexpr float kCaptionBottomMm = 10;
constexpr Color kCaptionBand{0.08f, 0.1f, 0.16f, 0.78f};
constexpr Color kCaptionInk{1, 1, 1, 1};

GameObject* CaptionBandOf(const GameObject& root) {
    return root.FindPath(Captions::kBandName);
}

}  // namespace

Captions* Captions::Find(const World& world) {
    for (GameObject* root : world.Roots())
        if (root->name() == kRootName)
            if (auto* c = root->GetComponent<Captions>()) return c;
    return nullptr;
}

Captions& Captions::Get(World& world) {
    if (Captions* c = Find(world)) return *c;
    GameObject& root = AddOverlay(world, kRootName, OverlayMode::NonModal);
    // Sized in screen pixels, so millimetres convert with the screen's DPI alone.
    Canvas& canvas = *root.GetComponent<Canvas>();
    canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas.scaleFactor = 1;
    GameObject& band = AddRect(world, kBandName, root, {0.5f, 0}, {0, 0}, {0, 0});
    band.rect().pivot = {0.5f, 0};
    Image& backing = band.AddComponent<Image>();
    backing.color = kCaptionBand;
    backing.raycastTarget = false;
    AddLabel(world, kTextName, band, "", 1, kCaptionInk);
    band.SetActive(false);
    Captions& captions = root.AddComponent<Captions>();
    captions.Fit();
    return captions;
}

void Captions::Show(AudioSource& source, const std::string& text, double seconds) {
    GameObject* band = CaptionBandOf(*Owner());
    if (!band) return;
    source_ = &source;
    endsAt_ = world().time().time + std::max(seconds, 0.0);
    band->FindPath(kTextName)->GetComponent<Text>()->text = text;
    band->SetActive(!text.empty());
    Fit();
    LayoutSubtree(*Owner());
}

void Captions::Hide() {
    source_ = nullptr;
    if (GameObject* band = CaptionBandOf(*Owner())) band->SetActive(false);
}

bool Captions::IsShowing() const {
    const GameObject* band = CaptionBandOf(*Owner());
    return band && band->activeSelf();
}

std::string Captions::ShownText() const {
    if (!IsShowing()) return {};
    return CaptionBandOf(*Owner())->FindPath(kTextName)->GetComponent<Text>()->text;
}

void Captions::OnFrame() {
    if (!IsShowing()) return;
    AudioSource* source = source_.TryGet();
    // Engine time a frame ahead of the voice's end still shows the line; a
    // stopped or destroyed source takes its line with it.
    if (!source || !source->HasVoices() || world().time().time >= endsAt_) {
        Hide();
        return;
    }
    Fit();
}

void Captions::Fit() {
    GameObject* band = CaptionBandOf(*Owner());
    if (!band) return;
    const World& w = world();
    const float pxPerMm = w.PixelsPerMillimetre();
    const float fontSize = kLetterHeightMm / kCaptionCapitalPerEm * pxPerMm;
    band->rect().anchoredPosition = {0, kCaptionBottomMm * pxPerMm};
    band->rect().sizeDelta = {kCaptionWidthShare * static_cast<float>(w.ScreenWidth()),
                              kCaptionBandLines * fontSize};
    band->FindPath(kTextName)->GetComponent<Text>()->fontSize =
        std::max(1, static_cast<int>(fontSize + 0.5f));
}

}  // namespace engine

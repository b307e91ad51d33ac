/*
 * Serves ads by keeping a small record of loaded and shown ids and making the overlays agree with
 * it. Load and show calls write banners_, interstitials_ and shown_; Sync reads them together with
 * the clock and builds, updates or removes objects. Update advances that clock and runs Sync,
 * while button taps and the Back key come in through Close and More. Results go out through sink_,
 * which is used untested, so Attach must come before the first call that answers. An id of 0
 * stands for no ad throughout.
 */
#include "platform/ads/house_ad_network.h"

#include <cmath>
#include <string>

#include "engine/ui/overlay.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "platform/ads/house_creatives.h"

namespace platform {
namespace {

struct Place {
    engine::Vec2 anchorMin, anchorMax, pivot, position, size;
};
// The anchors span the whole parent and the size adds nothing to that span, so the child covers
// its parent exactly.
constexpr Place kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

engine::GameObject& AddUi(engine::World& world, const char* name, engine::GameObject& parent,
                          const Place& p) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    engine::RectData& r = o.rect();
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.anchoredPosition = p.position;
    r.sizeDelta = p.size;
    return o;
}

engine::Text& AddLabel(engine::World& world, const char* name, engine::GameObject& parent,
                       const Place& p, int size, engine::TextAlignment alignment) {
    auto& text = AddUi(world, name, parent, p).AddComponent<engine::Text>();
    text.fontSize = size;
    text.alignment = alignment;
    text.color = {1, 1, 1, 1};
    // Labels lie over buttons, so they must not be pointer targets, or they would take the tap
    // meant for the button beneath.
    text.raycastTarget = false;
    return text;
}

engine::Button& AddButton(engine::World& world, const char* name, const char* label,
                          engine::GameObject& parent, const Place& p, engine::Color colour) {
    engine::GameObject& o = AddUi(world, name, parent, p);
    o.AddComponent<engine::Image>().color = colour;
    auto& button = o.AddComponent<engine::Button>();
    // The font is half the button's height: 34 gives 17 and 56 gives 28. This relies on p.size.y
    // being a real height, so a button stretched by its anchors with size 0 would get font size 0.
    auto& text = AddLabel(world, "Label", o, kFill, static_cast<int>(p.size.y * 0.5f),
                          engine::TextAlignment::MiddleCenter);
    text.color = {0.15f, 0.15f, 0.2f, 1};
    text.text = label;
    return button;
}

void SetText(const engine::Ref<engine::GameObject>& o, const std::string& text) {
    if (auto* go = o.TryGet())
        if (auto* t = go->GetComponent<engine::Text>()) t->text = text;
}

constexpr engine::Color kButton{1, 1, 1, 0.95f};

}  // namespace

HouseAdNetwork::HouseAdNetwork(engine::World& world, HouseAdOptions options)
    : world_(world), options_(std::move(options)) {}

void HouseAdNetwork::Initialize() {
    sink_->Initialized();
}

// House ads are on board: every load fills at once (the SDK still delivers
// the answer in a later frame step).
void HouseAdNetwork::LoadBanner(engine::AdId id, const engine::BannerSetup& setup,
                                const engine::AdRequest&) {
    // Loading an id again reuses its entry: setup and creative are replaced, but the shown flag
    // keeps its value.
    Banner& b = banners_[id];
    b.setup = setup;
    // The counter runs over all banner loads, not per id. With five cards, loads one to five take
    // cards 0 to 4 and the sixth takes card 0 again.
    b.creative = nextCreative_++ % HouseBannerCount();
    b.loaded = true;
    sink_->BannerLoaded(id);
}

void HouseAdNetwork::ShowBanner(engine::AdId id) {
    // Only an id that has been loaded has an entry; showing an unknown one is dropped, not
    // remembered for a later load.
    if (auto it = banners_.find(id); it != banners_.end()) it->second.shown = true;
}

void HouseAdNetwork::HideBanner(engine::AdId id) {
    if (auto it = banners_.find(id); it != banners_.end()) it->second.shown = false;
}

void HouseAdNetwork::DestroyBanner(engine::AdId id) {
    banners_.erase(id);
}

void HouseAdNetwork::LoadInterstitial(engine::AdId id, const std::string&,
                                      const engine::AdRequest&) {
    interstitials_[id] = true;
    sink_->InterstitialLoaded(id);
}

void HouseAdNetwork::ShowInterstitial(engine::AdId id) {
    // One card at a time: an id that was not loaded, or a second one while a card is up, is
    // ignored without telling the sink.
    if (!interstitials_.count(id) || shown_) return;
    shown_ = id;
    // Must be set before Sync, which measures the close delay from it. The time is that of the
    // last Update.
    shownAt_ = now_;
    Sync();
    sink_->Opened(id);
}

void HouseAdNetwork::DestroyInterstitial(engine::AdId id) {
    interstitials_.erase(id);
    // Destroying the card on screen only clears the state and raises no Closed; the overlay goes
    // at the next Sync.
    if (shown_ == id) shown_ = 0;
}

engine::AdId HouseAdNetwork::VisibleBanner() const {
    // The map is ordered by id, so walking it backwards takes the highest id as the newest. With 3
    // and 7 both shown, 7 is drawn; hiding 7 brings 3 back.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if (it->second.loaded && it->second.shown) return it->first;
    return 0;
}

void HouseAdNetwork::Close() {
    // The button is hidden until the delay is over; a tap or Back that still
    // gets here early is ignored as well.
    if (!shown_ || now_ - shownAt_ < options_.closeDelay) return;
    // The id is kept because Sync needs shown_ cleared to remove the overlay, and the sink still
    // has to be told which ad closed. It is told last, when the card is already down.
    const engine::AdId id = shown_;
    shown_ = 0;
    Sync();
    sink_->Closed(id);
}

void HouseAdNetwork::More() {
    world_.services().OpenUrl(options_.link);
}

void HouseAdNetwork::BuildBanner() {
    engine::GameObject& layer =
        engine::AddOverlay(world_, "HouseBanner", engine::OverlayMode::NonModal);
    // The smart-banner height is in screen pixels.
    auto* canvas = layer.GetComponent<engine::Canvas>();
    canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 1;
    bannerLayer_ = &layer;

    // Full width along the bottom edge; the height of 50 is only a start, as Sync sets edge and
    // height before the strip is drawn.
    engine::GameObject& banner =
        AddUi(world_, "Banner", layer, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 50}});
    banner.AddComponent<engine::Image>();
    // On a strip 1000 wide the title runs from 12 to 300 and the line from 300 to 870, which
    // leaves room for the button at 890 to 990. Changing one of these offsets means checking the
    // others.
    bannerTitle_ =
        AddLabel(world_, "Title", banner, {{0, 0}, {0.3f, 1}, {0, 0.5f}, {12, 0}, {-12, 0}}, 24,
                 engine::TextAlignment::MiddleLeft)
            .Owner();
    bannerLine_ =
        AddLabel(world_, "Line", banner, {{0.3f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-130, 0}}, 16,
                 engine::TextAlignment::MiddleLeft)
            .Owner();
    AddButton(world_, "More", "more", banner,
              {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {100, 34}}, kButton)
        .AddListener([this] { More(); });
    banner_ = &banner;
}

// A new overlay for every showing, so it lies above anything put up before it.
void HouseAdNetwork::BuildInterstitial() {
    engine::GameObject& layer = engine::AddOverlay(world_, "HouseInterstitial");
    // This handler and the button listeners hold a plain this, so the network has to outlive the
    // overlays while they can still receive input.
    layer.GetComponent<engine::Overlay>()->onKey = [this](engine::Key k) {
        if (k == engine::Key::Back) Close();
    };
    interstitialLayer_ = &layer;

    const HouseCreative& card = HouseInterstitial();
    engine::GameObject& full = AddUi(world_, "Interstitial", layer, kFill);
    full.AddComponent<engine::Image>().color = {0.05f, 0.05f, 0.1f, 0.92f};
    engine::GameObject& face =
        AddUi(world_, "Card", full, {{0.12f, 0.12f}, {0.88f, 0.88f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    face.AddComponent<engine::Image>().color = card.background;
    AddLabel(world_, "Title", face, {{0, 0.55f}, {1, 0.9f}, {0.5f, 0.5f}, {0, 0}, {-40, 0}}, 44,
             engine::TextAlignment::MiddleCenter)
        .text = card.title;
    AddLabel(world_, "Line", face, {{0, 0.35f}, {1, 0.55f}, {0.5f, 0.5f}, {0, 0}, {-40, 0}}, 22,
             engine::TextAlignment::MiddleCenter)
        .text = card.line;
    AddButton(world_, "More", "more", face,
              {{0.5f, 0.15f}, {0.5f, 0.15f}, {0.5f, 0.5f}, {0, 0}, {180, 56}}, kButton)
        .AddListener([this] { More(); });
    // Child of the full-screen panel, not of the card, so it sits in the screen corner. The
    // countdown gets the same rectangle, and Sync shows one of the two at a time.
    auto& close = AddButton(world_, "Close", "X", full,
                            {{1, 1}, {1, 1}, {1, 1}, {-16, -16}, {56, 56}}, kButton);
    close.AddListener([this] { Close(); });
    close_ = close.Owner();
    countdown_ = AddLabel(world_, "Countdown", full, {{1, 1}, {1, 1}, {1, 1}, {-16, -16}, {56, 56}},
                          28, engine::TextAlignment::MiddleCenter)
                     .Owner();
    interstitial_ = &full;
}

void HouseAdNetwork::Sync() {
    if (shown_ && !interstitialLayer_) BuildInterstitial();
    if (!shown_ && interstitialLayer_) {
        engine::RemoveOverlay(*interstitialLayer_);
        interstitialLayer_ = nullptr;
        // Cleared together with the layer, so the view getters return null again and the next
        // showing builds afresh.
        interstitial_ = close_ = countdown_ = nullptr;
    }
    if (shown_) {
        // The same limit as in Close, so the button appears just when a tap starts to count. With
        // a delay of 5 and 1.2 seconds gone, 3.8 is left and "4" is shown; rounding up keeps the
        // text from reading 0 during the wait.
        const double left = options_.closeDelay - (now_ - shownAt_);
        close_->SetActive(left <= 0);
        countdown_->SetActive(left > 0);
        if (left > 0) SetText(countdown_, std::to_string(static_cast<int>(std::ceil(left))));
    }

    // A banner under a modal overlay (this card, the parental gate) is
    // hidden: it would be covered anyway, and one made while the modal is up
    // would otherwise stack above it and take its taps.
    const engine::AdId visible = engine::TopModalOverlay(world_) ? 0 : VisibleBanner();
    // Made the first time there is something to draw, so scenes without ads
    // carry no extra objects.
    if (!bannerLayer_) {
        if (!visible) return;
        BuildBanner();
    }
    bannerLayer_->SetActive(visible != 0);
    if (!visible) return;
    // The id was taken from banners_ earlier in this same pass, so at() finds it.
    const Banner& b = banners_.at(visible);
    const HouseCreative& art = HouseBanner(b.creative);
    engine::RectData& r = banner_->rect();
    // Worked out again on each pass with a visible banner, so the strip follows a change of screen
    // height.
    const float height = static_cast<float>(engine::SmartBannerHeight(world_.ScreenHeight()));
    // Anchors and pivot share one edge, so the strip grows inward from it; a position other than
    // Top lands at the bottom.
    const bool top = b.setup.position == engine::BannerPosition::Top;
    r.anchorMin = {0, top ? 1.0f : 0.0f};
    r.anchorMax = {1, top ? 1.0f : 0.0f};
    r.pivot = {0.5f, top ? 1.0f : 0.0f};
    r.sizeDelta = {0, height};
    banner_->GetComponent<engine::Image>()->color = art.background;
    SetText(bannerTitle_, art.title);
    // A strip lower than 50 pixels has no room for the second text and shows the title alone.
    SetText(bannerLine_, height >= 50 ? art.line : "");
}

void HouseAdNetwork::Update(double now) {
    // The clock moves first, so Sync judges the close delay by this frame's time.
    now_ = now;
    Sync();
}

engine::GameObject* HouseAdNetwork::BannerView() const {
    return banner_.TryGet();
}
engine::GameObject* HouseAdNetwork::InterstitialView() const {
    return interstitial_.TryGet();
}
engine::GameObject* HouseAdNetwork::CloseButton() const {
    return close_.TryGet();
}
engine::GameObject* HouseAdNetwork::Countdown() const {
    return countdown_.TryGet();
}

}  // namespace platform

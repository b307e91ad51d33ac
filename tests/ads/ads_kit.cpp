/*
 * Builds what an ad test needs: a world wired to a scripted network, and an ad manager with panels
 * and sources to watch. A test makes a Start first, sets the network's answers, adds an
 * AdManagerScene to its world, and then steps time by hand. The store comes from the caller, so it
 * outlives the Start and a second one on it acts as a restart.
 */
#include "tests/ads/ads_kit.h"

#include <string>

#include "ads/register.h"
#include "engine/log.h"

namespace adskit {

Start::Start(std::shared_ptr<engine::MemoryPrefsBackend> store)
    : network(std::make_shared<platform::ScriptedAdNetwork>()),
      services(std::make_shared<engine::NullAppServices>()) {
    RegisterAdsScripts();
    world.SetPrefs(std::make_shared<engine::Prefs>(std::move(store)));
    world.SetServices(services);
    // The SDK gets the world's own callback queue, so the network's answers reach scripts through
    // the world that the test steps.
    auto sdk = std::make_shared<engine::AdSdk>(world.sharedCallbacks(), network);
    sdk->SetUnits({kBannerUnit, kInterstitialUnit});
    world.SetAds(sdk);
}

void Start::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
}

void Start::StepSeconds(double seconds) {
    // Summed steps of 0.02 carry rounding errors; the small slack below keeps them from costing an
    // extra frame.
    const double until = world.time().time + seconds;
    while (world.time().time + 1e-6 < until) world.Step(kStep);
}

AdManagerScene::AdManagerScene(engine::World& world) {
    engine::GameObject& root = world.CreateObject("AdManager");
    // The panels start off, so one found on later was switched on by the manager.
    auto panel = [&](const char* name) {
        engine::GameObject& o = world.CreateObject(name);
        o.SetActive(false);
        return &o;
    };
    faidPanel = panel("Faid_Panel");
    faidNormal = panel("Faid_Panel_NORMAL");
    faidAds = panel("Faid_Panel_ads_clon");
    for (size_t i = 0; i < sources.size(); ++i)
        sources[i] = &world.CreateObject("Source" + std::to_string(i + 1))
                          .AddComponent<engine::AudioSource>();
    for (size_t i = 0; i < audioS.size(); ++i)
        audioS[i] = &world.CreateObject("AudioS" + std::to_string(i + 1))
                         .AddComponent<engine::AudioSource>();
    // Fields are set before the object runs, as a scene file would.
    root.SetActive(false);
    manager = &root.AddComponent<NewAdManager>();
    manager->Faid_Panel = faidPanel;
    manager->Faid_Panel_NORMAL = faidNormal;
    manager->Faid_Panel_ads_clon = faidAds;
    for (size_t i = 0; i < sources.size(); ++i) manager->Source[i] = sources[i];
    for (size_t i = 0; i < audioS.size(); ++i) manager->AudioS[i] = audioS[i];
    root.SetActive(true);
}

std::string AdManagerScene::ActivePanels() const {
    // Names are joined by a space, so comparing with a single name also checks that the other two
    // are off. None on gives an empty string.
    std::string out;
    for (auto* p : {faidPanel, faidNormal, faidAds})
        if (p->activeSelf()) out += (out.empty() ? "" : " ") + p->name();
    return out;
}

}  // namespace adskit

/*
 * Passes quit requests and page links from scene scripts to the app services, and plays the
 * closing animation. Each operation goes through AskToQuit or OpenPage, except StarCloseAnim,
 * which drives an animator. The URLs are looked up in the app links at the moment of the call, so
 * none is held in a script.
 */
#include "shell/quit_and_links.h"

#include "engine/app_links.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

// The script is passed in just to reach its world's services.
void AskToQuit(const engine::Script& script) {
    script.world().services().Quit();
}

void OpenPage(const engine::Script& script, const std::string& url) {
    script.world().services().OpenUrl(url);
}

}  // namespace

void ExitApp::Reflect(engine::TypeBuilder<ExitApp>& type) {
    type.Operation("ExitApplication", &ExitApp::ExitApplication);
}

// Does the same as NewExitApp; the two remain separate types because each is registered under its
// own name.
void ExitApp::ExitApplication() {
    AskToQuit(*this);
}

void NewExitApp::Reflect(engine::TypeBuilder<NewExitApp>& type) {
    type.Operation("ExitApplication", &NewExitApp::ExitApplication);
}

void NewExitApp::ExitApplication() {
    AskToQuit(*this);
}

void Quit::Reflect(engine::TypeBuilder<Quit>& type) {
    type.Operation("quitgame", &Quit::quitgame);
}

void Quit::quitgame() {
    engine::Log::Info("quit game");
    AskToQuit(*this);
}

void PlayAnimClose::Reflect(engine::TypeBuilder<PlayAnimClose>& type) {
    type.Field("CloseAnimator", &PlayAnimClose::CloseAnimator)
        .Operation("StarCloseAnim", &PlayAnimClose::StarCloseAnim);
}

void PlayAnimClose::StarCloseAnim() {
    // Plays the state and nothing more; quitting has to be asked for separately.
    CloseAnimator->Play("ToExitOut");
}

void ReatUsURL::Reflect(engine::TypeBuilder<ReatUsURL>& type) {
    type.Operation("urlLinkReatUs", &ReatUsURL::urlLinkReatUs);
}

void ReatUsURL::urlLinkReatUs() {
    OpenPage(*this, engine::GetAppLinks().storeUrl);
}

void NewRateUs::Reflect(engine::TypeBuilder<NewRateUs>& type) {
    type.Operation("urlLinkReatUs", &NewRateUs::urlLinkReatUs);
}

// Shares its operation name with ReatUsURL but reads secondStoreUrl, so swapping one script for
// the other changes the page.
void NewRateUs::urlLinkReatUs() {
    OpenPage(*this, engine::GetAppLinks().secondStoreUrl);
}

void PrivacyURL::Reflect(engine::TypeBuilder<PrivacyURL>& type) {
    type.Operation("urlLinkPrivacy", &PrivacyURL::urlLinkPrivacy);
}

void PrivacyURL::urlLinkPrivacy() {
    OpenPage(*this, engine::GetAppLinks().privacyUrl);
}

void NewPrivacyURL::Reflect(engine::TypeBuilder<NewPrivacyURL>& type) {
    type.Operation("urlLinkPrivacy", &NewPrivacyURL::urlLinkPrivacy);
}

// Opens the same page as PrivacyURL.
void NewPrivacyURL::urlLinkPrivacy() {
    OpenPage(*this, engine::GetAppLinks().privacyUrl);
}

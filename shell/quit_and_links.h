#pragma once
// Leaving the app: quitting, the closing animation, and the store and privacy
// pages. Links only hand their configured URL to the app services, which ask
// the parental gate before anything opens.
#include "engine/anim/animator.h"
#include "engine/reflect.h"

class ExitApp : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<ExitApp>& type);
    void ExitApplication();
};

class NewExitApp : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<NewExitApp>& type);
    void ExitApplication();
};

class Quit : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Quit>& type);
    // Logs "quit game", then asks the app to quit.
    void quitgame();
};

class PlayAnimClose : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<PlayAnimClose>& type);
    void StarCloseAnim();

    engine::Ref<engine::Animator> CloseAnimator;
};

// The app's own store listing page.
class ReatUsURL : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<ReatUsURL>& type);
    void urlLinkReatUs();
};

// The second store listing page, not the one ReatUsURL opens.
class NewRateUs : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<NewRateUs>& type);
    void urlLinkReatUs();
};

class PrivacyURL : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<PrivacyURL>& type);
    void urlLinkPrivacy();
};

class NewPrivacyURL : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<NewPrivacyURL>& type);
    void urlLinkPrivacy();
};

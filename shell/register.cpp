/*
 * Registers the shell's script classes with the engine's registry, each under a string equal to
 * its class name. Register takes the class as a template argument, so a new script needs its
 * header included here as well as its own call. Shared bases such as FadeLoader and ObjectSwitch
 * are left out and only their subclasses are listed. SettingsPanel is not listed either, as
 * SettingsPanel::Open adds it from code.
 */
#include "shell/register.h"

#include "engine/reflect.h"
#include "shell/control_button.h"
#include "shell/exit_control.h"
#include "shell/menu_buttons.h"
#include "shell/menu_control.h"
#include "shell/music_switch.h"
#include "shell/quit_and_links.h"
#include "shell/scene_loaders.h"
#include "shell/settings_panel.h"
#include "shell/small_triggers.h"

void RegisterShellScripts() {
    auto& registry = engine::Registry::Get();
    // Scene flow and menus.
    registry.Register<MenuToLoad>("MenuToLoad");
    registry.Register<NewMenuToLoad>("NewMenuToLoad");
    // Reflects the same members as the two loaders above, but also asks the app to quit after the
    // load request.
    registry.Register<MenuToLoadHome>("MenuToLoadHome");
    registry.Register<AnimationsControl>("AnimationsControl");
    registry.Register<MenuControl>("MenuControl");
    registry.Register<StarControlButton>("StarControlButton");
    registry.Register<NextButtonControl>("NextButtonControl");
    // Exit, quit and rating prompts.
    registry.Register<ExitControl>("ExitControl");
    registry.Register<NewExitControl>("NewExitControl");
    // Works on the same stored counter as the two prompts above, so a step made by one is seen by
    // the others.
    registry.Register<NewExitControl2>("NewExitControl2");
    registry.Register<ExitApp>("ExitApp");
    registry.Register<NewExitApp>("NewExitApp");
    registry.Register<Quit>("Quit");
    registry.Register<PlayAnimClose>("PlayAnimClose");
    registry.Register<ControlButton>("ControlButton");
    registry.Register<ReatUsURL>("ReatUsURL");
    registry.Register<NewRateUs>("NewRateUs");
    registry.Register<PrivacyURL>("PrivacyURL");
    registry.Register<NewPrivacyURL>("NewPrivacyURL");
    // Music switch.
    registry.Register<Sound_Control>("Sound_Control");
    registry.Register<Music_control>("Music_control");
    registry.Register<FaidSound>("FaidSound");
    // Has the same fields and operations as FaidSound; just the registered name differs.
    registry.Register<NewFaidSound>("NewFaidSound");
    registry.Register<PlaySoundMenu>("PlaySoundMenu");
    registry.Register<SetOff>("SetOff");
    registry.Register<SetOffRev>("SetOffRev");
    // The parents' settings, behind the gate.
    registry.Register<SettingsButton>("SettingsButton");
    // Small triggers.
    registry.Register<PlayKidAnim>("PlayKidAnim");
    registry.Register<Animation_Sound>("Animation_Sound");
    registry.Register<End_Disable>("End_Disable");
    registry.Register<Hide_Box>("Hide_Box");
    registry.Register<EffectSoundToPlay>("EffectSoundToPlay");
    registry.Register<PlayNextSound>("PlayNextSound");
    registry.Register<PlaySound>("PlaySound");
    registry.Register<WinSound>("WinSound");
}

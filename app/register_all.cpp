/*
 * Runs the registration functions of the engine (core, UI, animation, audio, fonts) and then of
 * the tracing, album, lesson, shell and ads modules, one after another; the browser entry calls it
 * before it creates its world.
 */
#include "app/register_all.h"

#include "ads/register.h"
#include "album/register.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/render/font_asset.h"
#include "engine/scene/core_components.h"
#include "engine/ui/ui.h"
#include "lessons/register.h"
#include "shell/register.h"
#include "tracing/register.h"

namespace app {

void RegisterAll() {
    engine::RegisterCoreComponents();
    engine::RegisterUiComponents();
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    engine::RegisterFontAssetType();
    RegisterTracingScripts();
    RegisterAlbumScripts();
    RegisterLessonScripts();
    RegisterShellScripts();
    RegisterAdsScripts();
}

}  // namespace app

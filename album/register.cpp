/*
 * Enters the album's scripts in the engine's registry under fixed names. The catalogue, slider and
 * table scripts come in through their own functions and the rest are listed here, so one call
 * covers them all. The names are what lookups by type name compare against.
 */
#include "album/register.h"

#include "album/album_layout.h"
#include "album/dialog.h"
#include "album/logo_layout.h"
#include "album/practice_sheet_button.h"
#include "album/progress.h"
#include "album/scroll_slider.h"
#include "album/shapes_table.h"
#include "album/timer.h"
#include "album/win_dialog.h"
#include "engine/reflect.h"
#include "tracing_base/shapes_manager.h"

void RegisterAlbumScripts() {
    RegisterCatalogueScripts();
    RegisterSliderScripts();
    RegisterTableScripts();
    auto& registry = engine::Registry::Get();
    registry.Register<Dialog>("Dialog");
    registry.Register<AlbumLayout>("AlbumLayout");
    registry.Register<LogoLayout>("LogoLayout");
    registry.Register<Timer>("Timer");
    registry.Register<Progress>("Progress");
    registry.Register<WinDialog>("WinDialog");
    registry.Register<PracticeSheetButton>("PracticeSheetButton");
}

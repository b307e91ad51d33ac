#pragma once
// Lays the album out for the screen at hand, and again whenever its size
// changes. Landscape: the title and the star badge in one header row, pages of
// six columns between the two page arrows. Portrait: the badge under the
// title, pages of three columns across the screen, the arrows beside the page
// dots at the bottom. Pages shrink evenly where their tiles would not fit.
//
// Sits on the overlay canvas; finds its parts by name below it ("Header",
// "Slider", "PagePrevious", "PageNext", "Pointers", "PracticeSheet",
// "SheetNotice") and the table's script.
#include "engine/reflect.h"
#include "tracing_base/screen_layout.h"

class AlbumLayout : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<AlbumLayout>& t);

    void OnFrame() override;
    // Lays everything out now.
    void Arrange();

    static constexpr int kLandscapeColumns = 6;
    static constexpr int kPortraitColumns = 3;

  private:
    screen::ScreenKey laidOutFor_{};
    size_t groupsLaidOut_ = 0;
};

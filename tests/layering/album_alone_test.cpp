// The album's scripts in a program without the tracing screen: they link,
// and with no controller registered the screen events report it and the
// rating is left as it was.
#include <gtest/gtest.h>

#include "album/progress.h"
#include "album/register.h"
#include "album/ui_events.h"
#include "tests/kit/world_fixture.h"

namespace {

class AlbumAlone : public testkit::WorldFixture {};

TEST_F(AlbumAlone, ControllerOperationsReportTheMissingController) {
    RegisterAlbumScripts();
    UIEvents& events = world.CreateObject("UIEvents").AddComponent<UIEvents>();
    for (const char* operation :
         {"NextClickEvent", "PreviousClickEvent", "SpeechClickEvent", "ResetShape"})
        events.CallOperation(operation);
    EXPECT_EQ(ErrorCount(), 4);
    EXPECT_EQ(LogCount("no tracing controller"), 4);

    Progress& rating = world.CreateObject("Rating").AddComponent<Progress>();
    rating.starsNumber = StarsNumber::TWO;
    rating.SetProgress(1);
    EXPECT_EQ(rating.starsNumber, StarsNumber::TWO);
}

}  // namespace

/*
 * Moves lesson screens from one panel to the next by reading which panel is active, hiding it and
 * showing another. Both pager types share StepPanel for the search and the switch, and pass it
 * only a rule that turns the current index into the next. The remaining scripts switch single
 * objects without any search.
 */
#include "lessons/pagers.h"

namespace {

using lessons::ObjectRef;

// Hides the current panel and shows panels[target(current)], both 0-based.
template <size_t N, class Target>
void StepPanel(const std::array<ObjectRef, N>& panels, Target target) {
    // With no panel active the loop ends without a change, so a pager needs one panel showing
    // before its buttons do anything.
    for (size_t i = 0; i < N; ++i) {
        if (!lessons::IsSetAndActive(panels[i])) continue;
        lessons::Deactivate(panels[i]);
        lessons::ActivateIfSet(panels[target(i)]);
        // Stopping here is essential: after a step from index 2 to 3, going on with the loop would
        // find panel 3 active and move it again.
        return;
    }
}

// Where the marker-less 26-panel pager breaks its run to make a 10-cycle.
constexpr size_t kShortCycleLast = 9;  // panel 10

}  // namespace

void Learn_Cntrol::Reflect(engine::TypeBuilder<Learn_Cntrol>& type) {
    type.Field("START_PANNEL", &Learn_Cntrol::START_PANNEL)
        .Field("END_PANNEL", &Learn_Cntrol::END_PANNEL)
        .Family(&Learn_Cntrol::Learn, engine::Numbered("Learn"))
        .Operation("NextLearn", &Learn_Cntrol::NextLearn)
        .Operation("PrevLearn", &Learn_Cntrol::PrevLearn);
}

void Learn_Cntrol::NextLearn() {
    const bool shortCycle = !END_PANNEL.IsEmpty();
    StepPanel(Learn, [&](size_t i) -> size_t {
        // Only index 9 is special. With END_PANNEL set it goes to 0, otherwise to 10; a panel past
        // it still runs on to index 25 and then wraps to 0.
        if (i == kShortCycleLast && shortCycle) return 0;
        return i + 1 == kPanels ? 0 : i + 1;
    });
}

void Learn_Cntrol::PrevLearn() {
    const bool shortCycle = !START_PANNEL.IsEmpty();
    StepPanel(Learn, [&](size_t i) -> size_t {
        // The two markers act separately: with only END_PANNEL set, stepping back from index 0
        // still lands on 25, not 9.
        if (i == 0) return shortCycle ? kShortCycleLast : kPanels - 1;
        return i - 1;
    });
}

template <size_t N>
void CyclingPager<N>::Reflect(engine::TypeBuilder<CyclingPager>& type) {
    type.Family(&CyclingPager::Learn, engine::Numbered("Learn"))
        .Operation("NextLearn", &CyclingPager::NextLearn)
        .Operation("PrevLearn", &CyclingPager::PrevLearn);
}

template <size_t N>
void CyclingPager<N>::NextLearn() {
    StepPanel(Learn, [](size_t i) { return (i + 1) % N; });
}

template <size_t N>
void CyclingPager<N>::PrevLearn() {
    // Adding N first keeps the unsigned value from going below zero. With 12 panels, index 0 gives
    // 11 % 12 = 11; a bare 0 - 1 would wrap to a huge number and land on index 3.
    StepPanel(Learn, [](size_t i) { return (i + N - 1) % N; });
}

// The member templates are defined in this source file, so each size used elsewhere needs its own
// instantiation here, or linking fails.
template class CyclingPager<12>;
template class CyclingPager<10>;

void Next_L::Reflect(engine::TypeBuilder<Next_L>& type) {
    type.Field("NextLetter", &Next_L::NextLetter)
        .Field("NextLearnAnime", &Next_L::NextLearnAnime)
        .Operation("Next_Letter_Active", &Next_L::Next_Letter_Active)
        .Operation("Next_Learn_Anime", &Next_L::Next_Learn_Anime);
}

void Next_L::Next_Letter_Active() {
    lessons::ActivateIfSet(NextLetter);
}

void Next_L::Next_Learn_Anime() {
    lessons::ActivateIfSet(NextLearnAnime);
}

void Next_Control::Reflect(engine::TypeBuilder<Next_Control>& type) {
    type.Field("NextControl", &Next_Control::NextControl)
        .Operation("SetControlActive", &Next_Control::SetControlActive)
        .Operation("SetControlDisab", &Next_Control::SetControlDisab);
}

void Next_Control::SetControlActive() {
    lessons::Activate(NextControl);
}

void Next_Control::SetControlDisab() {
    lessons::Deactivate(NextControl);
}

/*
 * Runs the number lessons by switching scene objects on and off and playing one clip, with each
 * Reflect listing the fields and operations under their names. The number screen derives its array
 * index from NumberToShow both at the first frame and when it speaks, so the object and the sound
 * come from the same slot. The other scripts hold only references and keep no progress of their
 * own.
 */
#include "lessons/number_lessons.h"

namespace {

// Hides one object and shows the other, only when both are set.
void SwapIfBothSet(const lessons::ObjectRef& hide, const lessons::ObjectRef& show) {
    // Both are tested before either is touched: with only one set, hiding would leave nothing in
    // its place, or showing would leave both stages on screen.
    if (hide.IsEmpty() || show.IsEmpty()) return;
    lessons::Deactivate(hide);
    lessons::Activate(show);
}

}  // namespace

void New_Numbers_Control::Reflect(engine::TypeBuilder<New_Numbers_Control>& type) {
    using T = New_Numbers_Control;
    type.Field("NEXT_ANIME_ACTIVE", &T::NEXT_ANIME_ACTIVE)
        .Field("PANEL_TO_HID", &T::PANEL_TO_HID)
        .Field("HID_TO_HAND", &T::HID_TO_HAND)
        .Field("NumberToShow", &T::NumberToShow)
        .Field("SourceLearn", &T::SourceLearn)
        .Family(&T::NUM_, engine::Numbered("NUM_"))
        .Family(&T::NUM_SOUND_, engine::Numbered("NUM_SOUND_"))
        .Operation("StratNumberSound", &T::StratNumberSound)
        .Operation("Next_NUMB", &T::Next_NUMB)
        .Operation("TO_HID", &T::TO_HID);
}

void New_Numbers_Control::OnFirstFrame() {
    // Code "3" gives index 2 and "B" gives index 10. The other NUM_ objects are left as they are,
    // so one already active in the scene stays showing.
    if (auto k = lessons::NumberIndex(NumberToShow)) lessons::ActivateIfSet(NUM_[*k]);
}

void New_Numbers_Control::StratNumberSound() {
    // The index is worked out again on each call, so changing NumberToShow after the first frame
    // changes the sound but not the object shown.
    if (auto k = lessons::NumberIndex(NumberToShow))
        lessons::StopThenPlayIfSet(SourceLearn, NUM_SOUND_[*k]);
}

void New_Numbers_Control::Next_NUMB() {
    // Unlike the paired swaps, these three steps are independent: the panel and the hand hint are
    // hidden even when there is nothing to show next.
    lessons::ActivateIfSet(NEXT_ANIME_ACTIVE);
    lessons::DeactivateIfSet(PANEL_TO_HID);
    lessons::DeactivateIfSet(HID_TO_HAND);
}

void New_Numbers_Control::TO_HID() {
    lessons::DeactivateIfSet(PANEL_TO_HID);
}

void Numbers_Control::Reflect(engine::TypeBuilder<Numbers_Control>& type) {
    type.Field("Num_Next_Anime", &Numbers_Control::Num_Next_Anime)
        .Field("Num_To_Hide", &Numbers_Control::Num_To_Hide)
        .Field("Next_Number_Learn", &Numbers_Control::Next_Number_Learn)
        .Operation("NumberClick", &Numbers_Control::NumberClick)
        .Operation("Next_Number", &Numbers_Control::Next_Number);
}

void Numbers_Control::NumberClick() {
    SwapIfBothSet(Num_To_Hide, Num_Next_Anime);
}

void Numbers_Control::Next_Number() {
    lessons::ActivateIfSet(Next_Number_Learn);
}

void Number_Next_Anime::Reflect(engine::TypeBuilder<Number_Next_Anime>& type) {
    type.Field("Learn_To_Hid", &Number_Next_Anime::Learn_To_Hid)
        .Field("Num_To_Active", &Number_Next_Anime::Num_To_Active)
        .Operation("Next_Anime", &Number_Next_Anime::Next_Anime)
        .Operation("Next_Anime_First", &Number_Next_Anime::Next_Anime_First);
}

void Number_Next_Anime::Next_Anime() {
    SwapIfBothSet(Learn_To_Hid, Num_To_Active);
}

void Number_Next_Anime::Next_Anime_First() {
    lessons::ActivateIfSet(Num_To_Active);
}

void Hand_Number::Reflect(engine::TypeBuilder<Hand_Number>& type) {
    type.Field("Hand_Click", &Hand_Number::Hand_Click).Operation("Hand_On", &Hand_Number::Hand_On);
}

void Hand_Number::Hand_On() {
    lessons::ActivateIfSet(Hand_Click);
}

/*
 * Gives lesson buttons small operations that switch scene objects or start an animator state.
 * Reflect registers each class's references and operations by name, and an operation acts directly
 * on the references of its own script. No script remembers what it did or calls another, so any
 * sequence, such as light on, light off, next button on, comes from the order in which the
 * operations are called.
 */
#include "lessons/hint_triggers.h"

namespace {
// State names reach PlayState as plain text, so the compiler cannot notice one that differs from
// the animator's own spelling.
constexpr const char* kHandState = "HandLearn";
constexpr const char* kTalkingState = "TalkingOn";
constexpr const char* kSilentState = "TalkinOff";
}  // namespace

using lessons::Activate;
using lessons::Deactivate;

void Button_Active::Reflect(engine::TypeBuilder<Button_Active>& type) {
    type.Field("LearnIconeOff", &Button_Active::LearnIconeOff)
        .Field("LearnIconeButton", &Button_Active::LearnIconeButton)
        .Field("LightGood", &Button_Active::LightGood)
        .Operation("SetIconeFix", &Button_Active::SetIconeFix)
        .Operation("StartLightGood", &Button_Active::StartLightGood);
}

void Button_Active::SetIconeFix() {
    Deactivate(LearnIconeOff);
    Activate(LearnIconeButton);
}

void Button_Active::StartLightGood() {
    Activate(LightGood);
}

void Button_Disab::Reflect(engine::TypeBuilder<Button_Disab>& type) {
    type.Field("LearnIcone", &Button_Disab::LearnIcone)
        .Field("LearnIconeFix", &Button_Disab::LearnIconeFix)
        .Field("SetHandOn", &Button_Disab::SetHandOn)
        .Operation("SetIconeFix", &Button_Disab::SetIconeFix);
}

// Works on other references than the operation of the same name in Button_Active, and also turns
// on a third object. Nothing in this class reverses the swap.
void Button_Disab::SetIconeFix() {
    Deactivate(LearnIcone);
    Activate(LearnIconeFix);
    Activate(SetHandOn);
}

void Hand_Control::Reflect(engine::TypeBuilder<Hand_Control>& type) {
    type.Field("Hand", &Hand_Control::Hand)
        .Operation("ActiveHand", &Hand_Control::ActiveHand)
        .Operation("DisabledHand", &Hand_Control::DisabledHand);
}

void Hand_Control::ActiveHand() {
    Activate(Hand);
}

void Hand_Control::DisabledHand() {
    Deactivate(Hand);
}

void Hand_Disab::Reflect(engine::TypeBuilder<Hand_Disab>& type) {
    type.Field("HandOff", &Hand_Disab::HandOff).Operation("SetHandOff", &Hand_Disab::SetHandOff);
}

void Hand_Disab::SetHandOff() {
    Deactivate(HandOff);
}

void LightOff_NextOn::Reflect(engine::TypeBuilder<LightOff_NextOn>& type) {
    type.Field("LightGood", &LightOff_NextOn::LightGood)
        .Field("NextOn", &LightOff_NextOn::NextOn)
        .Operation("StopLightGood", &LightOff_NextOn::StopLightGood);
}

// This LightGood is a separate reference from those in Button_Active and Start_Light. To put out
// the light one of them lit, both scripts must refer to the same object.
void LightOff_NextOn::StopLightGood() {
    Deactivate(LightGood);
    Activate(NextOn);
}

void Start_Light::Reflect(engine::TypeBuilder<Start_Light>& type) {
    type.Field("LightGood", &Start_Light::LightGood)
        .Operation("StartLightGood", &Start_Light::StartLightGood);
}

void Start_Light::StartLightGood() {
    Activate(LightGood);
}

void HandAnimPlay::Reflect(engine::TypeBuilder<HandAnimPlay>& type) {
    type.Field("AnimatorHand", &HandAnimPlay::AnimatorHand)
        .Operation("StartHandAnim", &HandAnimPlay::StartHandAnim);
}

// Only selects the animator's state; showing or hiding the hand object is left to the hand
// switches above.
void HandAnimPlay::StartHandAnim() {
    lessons::PlayState(AnimatorHand, kHandState);
}

void KidTalking::Reflect(engine::TypeBuilder<KidTalking>& type) {
    type.Field("Talking", &KidTalking::Talking)
        .Operation("StarTalking", &KidTalking::StarTalking)
        .Operation("StopTalking", &KidTalking::StopTalking);
}

void KidTalking::StarTalking() {
    lessons::PlayState(Talking, kTalkingState);
}

// Nothing in this class calls this when speech ends, so whoever calls StarTalking has to arrange
// the matching stop.
void KidTalking::StopTalking() {
    lessons::PlayState(Talking, kSilentState);
}

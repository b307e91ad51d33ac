/*
 * Puts groups of scene objects into a known state and starts dances. The resets write fixed on and
 * off values without reading the current ones, so they can be called at any point and repeated
 * with the same result. The decorations work the other way: their stage is held only in the
 * objects' active flags, and each call reads those flags to decide what to switch. DecoBNCheck
 * brings a new decoration in and DecoACheck moves the row on, so alternating them sends the
 * decorations along the row.
 */
#include "lessons/resets.h"

namespace {

using engine::Numbered;

// The two dance scripts ask for different states, so an animator used with one needs the state
// named here for that script.
constexpr const char* kLetterDanceState = "LetterDance";
constexpr const char* kDanceState = "LearnStarAnim";

// Calls act(k) for every set and active object, in ascending order.
template <size_t N, class Act>
void ForEachSetAndActive(const std::array<lessons::ObjectRef, N>& objects, Act act) {
    // Each flag is read just before its own act call, not collected beforehand, so a change made
    // by act to a later object of the same array would be seen in this pass.
    for (size_t k = 0; k < N; ++k)
        if (lessons::IsSetAndActive(objects[k])) act(k);
}

// The letter groups start on their first letter.
constexpr bool IsFirst(size_t k) {
    return k == 0;
}

}  // namespace

// --------------------------------------------------------------- ResetLearnAll

void ResetLearnAll::Reflect(engine::TypeBuilder<ResetLearnAll>& type) {
    // The index goes between the prefix and the suffix of each name, and both stages of a pair are
    // added before the next pair.
    for (size_t i = 0; i < kPairs; ++i) {
        const int n = static_cast<int>(i);
        type.Element(&ResetLearnAll::Anime1, i, Numbered("Learn", "_Anime1")(n))
            .Element(&ResetLearnAll::Anime2, i, Numbered("Learn", "_Anime2")(n));
    }
    type.Operation("ResetALL", &ResetLearnAll::ResetALL);
}

void ResetLearnAll::ResetALL() {
    for (size_t i = 0; i < kPairs; ++i) {
        lessons::ActivateIfSet(Anime1[i]);
        lessons::DeactivateIfSet(Anime2[i]);
    }
}

// ------------------------------------------------------------------- Reset_All

void Reset_All::Reflect(engine::TypeBuilder<Reset_All>& type) {
    type.Field("Main_Learn", &Reset_All::Main_Learn)
        .Field("L_Anime", &Reset_All::L_Anime)
        .Field("L_Anime2", &Reset_All::L_Anime2);
    for (size_t k = 0; k < kLetters; ++k) {
        const int n = static_cast<int>(k);
        type.Element(&Reset_All::M_L, k, Numbered("M_L")(n))
            .Element(&Reset_All::L, k, Numbered("L")(n))
            .Element(&Reset_All::L_Fix, k, Numbered("L", "_Fix")(n));
    }
    type.Field("Letters", &Reset_All::Letters)
        .Field("LettersToHid", &Reset_All::LettersToHid)
        .Field("LettersIntro", &Reset_All::LettersIntro)
        .Operation("Reset_All_Object", &Reset_All::Reset_All_Object);
}

void Reset_All::Reset_All_Object() {
    for (size_t k = 0; k < kLetters; ++k) {
        // Index 0 is switched on and 1 to 5 off, whichever marker was showing before.
        lessons::SetActiveIfSet(M_L[k], IsFirst(k));
        lessons::ActivateIfSet(L[k]);
        lessons::DeactivateIfSet(L_Fix[k]);
    }
    // The steps run in order, so an object set in more than one of these fields ends up as the
    // last step that touches it leaves it.
    lessons::ActivateIfSet(Letters);
    lessons::DeactivateIfSet(L_Anime2);
    lessons::ActivateIfSet(L_Anime);
    lessons::DeactivateIfSet(Main_Learn);
    lessons::DeactivateIfSet(LettersToHid);
    lessons::ActivateIfSet(LettersIntro);
}

// ---------------------------------------------------------------- Reset_Letter

void Reset_Letter::Reflect(engine::TypeBuilder<Reset_Letter>& type) {
    type.Family(&Reset_Letter::L, Numbered("L"))
        .Operation("Reset_Letters", &Reset_Letter::Reset_Letters);
}

void Reset_Letter::Reset_Letters() {
    for (size_t k = 0; k < kLetters; ++k) lessons::SetActiveIfSet(L[k], IsFirst(k));
}

// -------------------------------------------------------------------- Show_FIx

void Show_FIx::Reflect(engine::TypeBuilder<Show_FIx>& type) {
    type.Field("Show_Letter", &Show_FIx::Show_Letter)
        .Field("Hid_Letter", &Show_FIx::Hid_Letter)
        .Operation("Show_Fix", &Show_FIx::Show_Fix)
        .Operation("Hide_Letter", &Show_FIx::Hide_Letter);
}

void Show_FIx::Show_Fix() {
    lessons::ActivateIfSet(Show_Letter);
}

void Show_FIx::Hide_Letter() {
    lessons::DeactivateIfSet(Hid_Letter);
}

// ----------------------------------------------------------------- PanelSwitch

template <size_t N, bool kShow>
void PanelSwitch<N, kShow>::Reflect(engine::TypeBuilder<PanelSwitch>& type) {
    // The prefix keeps the two instantiations apart by name: ACTIVE_ALL_PANNEL shows the panels
    // and HID_ALL_PANNEL hides them.
    const std::string verb = kShow ? "ACTIVE_" : "HID_";
    type.Family(&PanelSwitch::PANNEL, Numbered("PANNEL"));
    // The index arrives as a compile-time constant in the type of k, so each operation is bound to
    // its own SwitchOne and takes no argument. N must be at least kSingleOperations, or SwitchOne
    // would index past the array. In the 20-panel version, indexes 5 to 19 are reached only
    // through SwitchAll.
    lessons::NumberedOperations<kSingleOperations>(type, Numbered(verb + "PANNEL"), [](auto k) {
        return &PanelSwitch::template SwitchOne<decltype(k)::value>;
    });
    type.Operation(verb + "ALL_PANNEL", &PanelSwitch::SwitchAll);
}

template <size_t N, bool kShow>
void PanelSwitch<N, kShow>::SwitchAll() {
    for (const lessons::ObjectRef& panel : PANNEL) lessons::SetActiveIfSet(panel, kShow);
}

// These match the TO_ACTIVE and TO_HID aliases; another size or direction needs its own line here,
// because Reflect and SwitchAll are defined in this source file.
template class PanelSwitch<5, true>;
template class PanelSwitch<20, false>;

// ----------------------------------------------------------------- DecoControl

void DecoControl::Reflect(engine::TypeBuilder<DecoControl>& type) {
    for (size_t k = 0; k < kDecorations; ++k) {
        const int n = static_cast<int>(k);
        type.Element(&DecoControl::A, k, Numbered("Deco", "A")(n))
            .Element(&DecoControl::B, k, Numbered("Deco", "B")(n))
            .Element(&DecoControl::BN, k, Numbered("Deco", "BN")(n));
    }
    type.Operation("DecoACheck", &DecoControl::DecoACheck)
        .Operation("DecoBNCheck", &DecoControl::DecoBNCheck);
}

void DecoControl::DecoACheck() {
    // This has to come before the B pass, which switches A stages on; run after it, this pass
    // would hide them straight away. With A[0], B[1] and BN[2] on, the whole call ends with only
    // A[1] and B[2] on.
    ForEachSetAndActive(A, [&](size_t k) { lessons::Deactivate(A[k]); });
    ForEachSetAndActive(B, [&](size_t k) {
        lessons::Activate(A[k]);
        lessons::Deactivate(B[k]);
    });
    // This has to come after the B pass: run earlier, it would switch B[2] on in time for that
    // pass to carry it on to A[2] in the same call.
    ForEachSetAndActive(BN, [&](size_t k) {
        lessons::Activate(B[k]);
        lessons::Deactivate(BN[k]);
    });
}

void DecoControl::DecoBNCheck() {
    // B[1] switches on BN[2], and B[4] wraps round to BN[0]. The B stage itself stays on until
    // DecoACheck, and since only BN objects are switched here, one call can't run on along the
    // row.
    ForEachSetAndActive(B, [&](size_t k) { lessons::Activate(BN[(k + 1) % kDecorations]); });
}

// ---------------------------------------------------------- LetterDanceControl

void LetterDanceControl::Reflect(engine::TypeBuilder<LetterDanceControl>& type) {
    type.Family(&LetterDanceControl::Letter, Numbered("Letter"))
        .Operation("StartLetterDance", &LetterDanceControl::StartLetterDance);
}

void LetterDanceControl::StartLetterDance() {
    // All the set animators are started within this one call, and an empty slot doesn't hold up
    // those after it.
    for (const lessons::AnimatorRef& letter : Letter)
        lessons::PlayStateIfSet(letter, kLetterDanceState);
}

// --------------------------------------------------------------- PlayAnimation

void PlayAnimation::Reflect(engine::TypeBuilder<PlayAnimation>& type) {
    type.Field("AnimatorDance", &PlayAnimation::AnimatorDance)
        .Operation("StartDanceAnimation", &PlayAnimation::StartDanceAnimation);
}

void PlayAnimation::StartDanceAnimation() {
    lessons::PlayState(AnimatorDance, kDanceState);
}

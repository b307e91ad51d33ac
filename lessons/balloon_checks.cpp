/*
 * Steps a lesson through its items by reading which A and B objects are active and switching
 * others to match. LearnBCheck clears the B stage, then opens item 1 from the intro or the item
 * after an active A; LearnACheck finds the active B and shows the A of the same item. That B stays
 * on beside its A until the next LearnBCheck. The template acts on every match, LearnControl2 on
 * the lowest index alone.
 */
#include "lessons/balloon_checks.h"

namespace {
using engine::Numbered;

// The item before i in a cycle of n items (the last one before the first).
constexpr size_t Previous(size_t i, size_t n) {
    // Index 0 is handled apart because i is unsigned and 0 - 1 would wrap to a huge value: with n
    // = 26, 0 gives 25 and 5 gives 4.
    return i == 0 ? n - 1 : i - 1;
}

// Moves a check still at its intro on to item 1's B stage; true when it did.
bool LeaveIntro(const lessons::ObjectRef& intro, const lessons::ObjectRef& firstB) {
    if (!lessons::IsActive(intro)) return false;
    lessons::Activate(firstB);
    lessons::Deactivate(intro);
    return true;
}
}  // namespace

// ---------------------------------------------------------------- BalloonCheck

template <size_t N, bool kLastLeadsToFirst>
void BalloonCheck<N, kLastLeadsToFirst>::Reflect(engine::TypeBuilder<BalloonCheck>& type) {
    type.Field("SourceAlphabet", &BalloonCheck::SourceAlphabet)
        .Field("Intro", &BalloonCheck::Intro);
    for (size_t i = 0; i < N; ++i) {
        const int n = static_cast<int>(i);
        type.Element(&BalloonCheck::AL, i, Numbered("AL")(n))
            .Element(&BalloonCheck::BL, i, Numbered("BL")(n))
            .Element(&BalloonCheck::Ballon, i, Numbered("Ballon")(n))
            .Element(&BalloonCheck::BallonBob, i, Numbered("BallonBob")(n))
            .Element(&BalloonCheck::LearnSound, i, Numbered("LearnSound")(n));
    }
    type.Operation("StarLearnSound", &BalloonCheck::StarLearnSound)
        .Operation("LearnBDisabled", &BalloonCheck::LearnBDisabled)
        .Operation("LearnBCheck", &BalloonCheck::LearnBCheck)
        .Operation("LearnACheck", &BalloonCheck::LearnACheck);
}

template <size_t N, bool kLastLeadsToFirst>
void BalloonCheck<N, kLastLeadsToFirst>::StarLearnSound() {
    lessons::PlayForEachActive(SourceAlphabet, BL, LearnSound);
}

template <size_t N, bool kLastLeadsToFirst>
void BalloonCheck<N, kLastLeadsToFirst>::LearnBDisabled() {
    lessons::ForEachActive(BL, [&](size_t i) { lessons::Deactivate(BL[i]); });
}

// The B stage is cleared first, since clearing it after the activations would hide the new B as
// well. Once the intro is left, LearnACheck has to run before the next call: a second call in a
// row would hide B1 and find no active A to go on from.
template <size_t N, bool kLastLeadsToFirst>
void BalloonCheck<N, kLastLeadsToFirst>::LearnBCheck() {
    LearnBDisabled();
    LeaveIntro(Intro, BL[0]);
    // Without the wrap the last A leads nowhere: N = 10 looks at indices 0 to 8 only. With it, N =
    // 26 takes index 25 to (25 + 1) % 26 = 0.
    const size_t leading = kLastLeadsToFirst ? N : N - 1;
    lessons::ForEachActive(
        AL, [&](size_t i) { lessons::Activate(BL[(i + 1) % N]); }, leading);
}

template <size_t N, bool kLastLeadsToFirst>
void BalloonCheck<N, kLastLeadsToFirst>::LearnACheck() {
    lessons::ForEachActive(BL, [&](size_t i) {
        lessons::Activate(Ballon[i]);
        lessons::Deactivate(BallonBob[i]);
        lessons::Deactivate(AL[Previous(i, N)]);
        lessons::Activate(AL[i]);
    });
}

// The member bodies live in this source file, so a further size of the template links only if it
// is instantiated here too.
template class BalloonCheck<26, true>;
template class BalloonCheck<10, false>;

// --------------------------------------------------------------- LearnControl2

void LearnControl2::Reflect(engine::TypeBuilder<LearnControl2>& type) {
    using T = LearnControl2;
    type.Field("SourceAlphabet", &T::SourceAlphabet).Field("Intro", &T::Intro);
    for (size_t i = 0; i < kDeclared; ++i) {
        const int n = static_cast<int>(i);
        type.Element(&T::AL, i, Numbered("AL")(n))
            .Element(&T::BL, i, Numbered("BL")(n))
            .Element(&T::LearnSound, i, Numbered("LearnSound")(n))
            .Element(&T::LearnSecondSound, i, Numbered("LearnSecondSound")(n));
    }
    type.Operation("StarLearnSound", &T::StarLearnSound)
        .Operation("StarSecondLearnSound", &T::StarSecondLearnSound)
        .Operation("LearnBDisabled", &T::LearnBDisabled)
        .Operation("LearnBCheck", &T::LearnBCheck)
        .Operation("LearnACheck", &T::LearnACheck);
}

void LearnControl2::StarLearnSound() {
    if (auto i = CurrentB()) lessons::PlayOver(SourceAlphabet, LearnSound[*i]);
}

void LearnControl2::StarSecondLearnSound() {
    if (auto i = CurrentB()) lessons::PlayOver(SourceAlphabet, LearnSecondSound[*i]);
}

void LearnControl2::LearnBDisabled() {
    if (auto i = CurrentB()) lessons::Deactivate(BL[*i]);
}

void LearnControl2::LearnBCheck() {
    LearnBDisabled();
    if (LeaveIntro(Intro, BL[0])) return;
    // Index 18 gives (18 + 1) % 19 = 0, so the walk wraps inside the played items and does not
    // reach indices 19 to 25.
    if (auto i = lessons::FirstActive(AL, kPlayed)) lessons::Activate(BL[(*i + 1) % kPlayed]);
}

void LearnControl2::LearnACheck() {
    if (auto i = CurrentB()) {
        lessons::Activate(AL[*i]);
        lessons::Deactivate(AL[Previous(*i, kPlayed)]);
    }
}

#pragma once
// Letter lesson screens. Each screen's letter is fixed in the scene as a
// character code, "A" to "Z"; any other code selects nothing and every step
// that depends on it does nothing. The letter families are arrays indexed
// from "A".
#include <array>

#include "engine/reflect.h"
#include "lessons/scene_steps.h"

// The full letter screen: the letter's big and small forms and balloon pair at
// start-up; each frame, the hand hint follows the balloons and the noon
// button, and the final dance is asked for once the last balloons are gone.
// The dance requests repeat every frame; an animator already in the state
// goes on playing it. Its sources play over what they play (never stopped).
class LettersControl : public engine::Script {
  public:
    static constexpr size_t kBalloonColours = 4;
    static void Reflect(engine::TypeBuilder<LettersControl>& type);

    void OnFirstFrame() override;
    void OnFrame() override;

    void StartEffectSound();
    // Every active big letter plays its sound, in alphabetical order.
    void StartLearnSound();
    void StartHandAnimation();

    lessons::SourceRef SourceAlphabet;
    lessons::SourceRef SourceEffect;
    lessons::Clip EffectSound;
    char16_t LetterToShow = 0;
    int BallonToShow = 0;  // balloon colour 1-4; anything else shows none
    lessons::ObjectRef BallonGlobal;
    lessons::ObjectRef DisablNextNoonButton;  // optional
    lessons::AnimatorRef HandAnimator;        // set by scenes, read by nothing
    lessons::AnimatorRef PrevHandAnimator;    // optional
    lessons::AnimatorRef LearnIconAnimator;   // optional
    lessons::ObjectRef HandToCntrol;
    lessons::AnimatorRef GlobalLettersAnimator;
    lessons::ObjectRef NoonButton;        // optional
    lessons::ObjectRef LastBallonGlobal;  // optional
    std::array<lessons::Clip, lessons::kLetterCount> LearnSound;
    lessons::ObjectRef LearnEXAMPLE;
    std::array<lessons::ObjectRef, lessons::kLetterCount> Learn;
    std::array<lessons::ObjectRef, kBalloonColours> BallonColor;
    std::array<lessons::ObjectRef, kBalloonColours> BallonColorBob;
    std::array<lessons::ObjectRef, lessons::kLetterCount> LearnSmall;
};

// Turns on the screen's letter in a second set of letter objects.
class LettersControlClone : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<LettersControlClone>& type);

    void OnFirstFrame() override;

    char16_t LetterToShow = 0;
    std::array<lessons::ObjectRef, lessons::kLetterCount> Learn;
};

// The newer letter screen: keeps its letter object on (every frame, so the
// letter comes back a frame after anything hides it) and speaks it. An empty
// letter object selects nothing.
class NewLetterControl : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<NewLetterControl>& type);

    void OnFirstFrame() override;
    void OnFrame() override;

    // Stops the source, then plays the selected letter's sound.
    void StratLearnSound();

    lessons::SourceRef SourceLearn;  // optional
    char16_t LetterToShow = 0;
    std::array<lessons::ObjectRef, lessons::kLetterCount> Letter_;
    std::array<lessons::Clip, lessons::kLetterCount> Letter_Sound;

  private:
    // The letter to show when its object is set.
    std::optional<size_t> SelectedLetter() const;
    void ShowLetter();
};

// The three sound buttons of the newer letter screen. The clip follows the
// code alone; the letter objects are set by scenes and read by nothing.
class NewButtonsLearn : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<NewButtonsLearn>& type);

    void StratLearnSound();
    void StratTxtSound();
    void StratIconSound();

    lessons::SourceRef SourceLearn;  // optional
    char16_t LetterToShow = 0;
    std::array<lessons::ObjectRef, lessons::kLetterCount> Letter_;
    std::array<lessons::Clip, lessons::kLetterCount> Letter_Sound;
    std::array<lessons::Clip, lessons::kLetterCount> Letter_Sound_txt;
    std::array<lessons::Clip, lessons::kLetterCount> Letter_Sound_Icon;

  private:
    void PlayLetterClip(const std::array<lessons::Clip, lessons::kLetterCount>& clips);
};

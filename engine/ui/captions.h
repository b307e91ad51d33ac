#pragma once
// The caption strip: the words of the voice line that is playing, in a band
// near the bottom of the screen, above every canvas of the scene. It takes no
// input, so the child plays on through it. A line shows from its start until
// its clip has played or its source stops; a new line replaces the one
// showing. Its letters are a fixed height in millimetres on any screen.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ref.h"
#include "engine/script.h"

namespace engine {

class World;

class Captions final : public Script {
  public:
    std::string TypeName() const override { return "Captions"; }

    // The strip of the world, made (hidden, kept across scenes) on first use.
    static Captions& Get(World& world);
    // The strip when one was made; null before.
    static Captions* Find(const World& world);

    // Shows text for the voice that source started now, for seconds.
    void Show(AudioSource& source, const std::string& text, double seconds);
    void Hide();
    bool IsShowing() const;
    // The line on screen; empty when hidden.
    std::string ShownText() const;

    // Hides a line whose voice is over; keeps the size right for the screen.
    void OnFrame() override;

    // Object names, for the dump and tests.
    static constexpr const char* kRootName = "Captions";
    static constexpr const char* kBandName = "CaptionBand";
    static constexpr const char* kTextName = "CaptionText";
    // Height of a capital letter on screen.
    static constexpr float kLetterHeightMm = 6;

  private:
    void Fit();

    Ref<AudioSource> source_;
    double endsAt_ = 0;
};

}  // namespace engine

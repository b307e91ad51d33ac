#pragma once
// The rotation of the exit question panels, shared by the three exit prompts.
#include <array>
#include <cstddef>

#include "engine/object.h"
#include "engine/ref.h"

namespace shell {

// The counter after value in a rotation of `panels` panels: one on from a
// value in 0..panels-2, else 0. A value the rotation cannot reach (one the
// five-panel prompt left for a three-panel one, or junk in the store) starts
// over instead of counting on for ever with no panel shown.
inline int AdvanceExitCounter(int value, int panels) {
    return (value >= 0 && value < panels - 1) ? value + 1 : 0;
}

// Shows panel `value` (0 is the first) and hides each other one; for a value
// outside the panels, changes nothing. Every panel must be set.
template <size_t N>
void ShowPanelFor(const std::array<engine::Ref<engine::GameObject>, N>& panels, int value) {
    if (value < 0 || value >= static_cast<int>(N)) return;
    for (size_t i = 0; i < N; ++i) panels[i]->SetActive(static_cast<int>(i) == value);
}

template <size_t N>
void HidePanels(const std::array<engine::Ref<engine::GameObject>, N>& panels) {
    for (const auto& panel : panels) panel->SetActive(false);
}

}  // namespace shell

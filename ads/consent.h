#pragma once
// The stored answer of the ad consent prompt and the switching it gates,
// shared by both prompt scripts.
#include <initializer_list>

#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/ref.h"

namespace ads {

inline constexpr const char* kAnsweredKey = "saved_total";
inline constexpr const char* kAnswerKey = "ads_ok";
// Only this stored value counts as answered; anything else shows the prompt.
inline constexpr int kAnswered = 1;
inline constexpr int kAccepted = 1;
inline constexpr int kDeclined = 2;

// The stored "answered" value (0 when missing).
int ReadAnswered(const engine::Prefs& prefs);
// Stores that the prompt was answered and the answer, then saves. The answer
// is written only: no request is ever personalised, so a decline needs no reader.
void StoreAnswer(engine::Prefs& prefs, int answer);
// Answered: hides the prompt, then switches the gated objects on in order.
// Not answered: shows the prompt, then switches them off in order.
void ApplyGate(engine::GameObject& prompt, bool answered,
               std::initializer_list<const engine::Ref<engine::GameObject>*> gated);

}  // namespace ads

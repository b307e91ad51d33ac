#include "ads/consent.h"

namespace ads {

int ReadAnswered(const engine::Prefs& prefs) {
    return prefs.GetInt(kAnsweredKey);
}

void StoreAnswer(engine::Prefs& prefs, int answer) {
    prefs.SetInt(kAnsweredKey, kAnswered);
    prefs.SetInt(kAnswerKey, answer);
    prefs.Save();
}

void ApplyGate(engine::GameObject& prompt, bool answered,
               std::initializer_list<const engine::Ref<engine::GameObject>*> gated) {
    prompt.SetActive(!answered);
    // The gated objects are always set in the scenes: an empty one throws
    // and the engine reports it.
    for (const auto* object : gated) (*object)->SetActive(answered);
}

}  // namespace ads

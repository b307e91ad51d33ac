/*
 * Turns scene character codes into 0-based array indexes, giving no value for codes outside the
 * ranges, and restarts a source on one clip.
 */
#include "lessons/scene_steps.h"

namespace lessons {

std::optional<size_t> LetterIndex(char16_t code) {
    if (code >= u'A' && code <= u'Z') return static_cast<size_t>(code - u'A');
    return std::nullopt;
}

std::optional<size_t> NumberIndex(char16_t code) {
    if (code >= u'1' && code <= u'9') return static_cast<size_t>(code - u'1');
    // The letters continue after the digits: "9" gives 8, "A" gives 9 and "K" gives 19.
    if (code >= u'A' && code <= u'K') return static_cast<size_t>(code - u'A') + 9;
    return std::nullopt;
}

void StopThenPlayIfSet(const SourceRef& source, const Clip& clip) {
    engine::AudioSource* s = source.TryGet();
    if (!s) return;
    s->Stop();
    s->PlayOneShot(clip);
}

}  // namespace lessons

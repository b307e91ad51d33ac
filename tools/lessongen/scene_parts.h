#pragma once
// What the generated scenes share: the camera, the sound sources, the music
// switch, the fade panels, the ad objects and the top bar's right side.
#include <string>
#include <vector>

#include "tools/lessongen/scene_kit.h"
#include "tools/lessongen/scene_writer.h"

namespace lessongen {

// Objects every generated scene has, by path.
inline constexpr const char* kLearn = "Sounds/Learn";
inline constexpr const char* kLearn2 = "Sounds/Learn2";
inline constexpr const char* kEffect = "Sounds/Effect";
inline constexpr const char* kMusic = "Sounds/Music";
inline constexpr const char* kAdManager = "Ads/AdManager";
inline constexpr const char* kFadeNormal = "Canvas/FadeNormal";
inline constexpr const char* kFadeAds = "Canvas/FadeAds";
inline constexpr const char* kFadeAfterAd = "Canvas/FadeAfterAd";
inline constexpr const char* kFadeIn = "Canvas/FadeIn";
inline constexpr const char* kBar = "Canvas/Bar";

inline constexpr const char* kBalloonColours[] = {"red", "blue", "green", "yellow"};

// The scene's build index; the build list has been checked to hold it.
int Index(const SceneTable& table, const std::string& name);

json Camera(const std::string& background);
Node Sounds(const Assets& assets);
// The music switch: one flag for the whole run, shown by the bar's two buttons.
Node MusicSwitch();
// The fade's sound, played on source (the scene's effects source by default).
json FadeSound(const Assets& assets, const std::string& source = kEffect);
// A full-screen panel that fades out as soon as it is shown and loads the
// scene its loader holds at the end.
Node LoadingFade(const std::string& name, const Assets& assets);
// The fade-in over a scene's first frames; it hides itself at the end.
Node FadeInPanel();
// The three fade panels of the ad manager: normal, behind a starting
// interstitial, and after it closed.
void AddAdFades(Node& canvas, const Assets& assets);
// Leaving for another scene behind the ad manager's fade.
std::vector<json> LeaveThroughAd(int index);
// Reachability picks the bar's dot; the ad manager (or the banner alone)
// runs only when online.
Node AdsRoot(bool withManager);
Node IconButton(const std::string& name, const Box& box, const json& sprite,
                std::vector<json> onClick);
// A card-shaped button with a label on it.
Node TextButton(const std::string& name, const Box& box, const std::string& label, int size,
                const std::string& ink, std::vector<json> onClick, const Assets& assets);
// The music switch's two buttons and the connectivity dots, top right.
void AddBarRight(Node& bar, const Assets& assets);
// The back key's bindings.
json BackKey(std::vector<json> bindings);
// The screen-overlay canvas at the reference resolution.
json CanvasJson(Node canvas);
Node Title(const std::string& text);
// The top bar of lessons and checks: home through the ad manager, the music
// switch, and the lesson's reset and dance buttons when asked for.
Node ScreenBar(int menuIndex, bool withLessonTools, const Assets& assets);
// "Numbers 11-20" for part of a category, else its title.
std::string RangeTitle(const content::Category& category, const content::Range& range);

}  // namespace lessongen

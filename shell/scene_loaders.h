#pragma once
// The scene loaders behind a fade: a button stores the target scene index
// with FadeToLevel, the fade animation's end event calls OnFadeComplete.
// An index outside the build list is refused by the scene manager with one
// error line naming the index and the list's size; the scene stays.
#include "engine/reflect.h"

class FadeLoader : public engine::Script {
  public:
    // Stores the index; starts nothing, loads nothing.
    void FadeToLevel(int levelIndex) { LevelToLoad = levelIndex; }
    // Asks for scene LevelToLoad, replacing this one at the end of the frame.
    void OnFadeComplete();

    int LevelToLoad = 0;

  protected:
    virtual void AfterLoadRequested() {}

    template <class T>
    static void ReflectLoader(engine::TypeBuilder<T>& type) {
        type.Field("LevelToLoad", static_cast<int T::*>(&FadeLoader::LevelToLoad))
            .Operation("FadeToLevel", static_cast<void (T::*)(int)>(&FadeLoader::FadeToLevel))
            .Operation("OnFadeComplete", static_cast<void (T::*)()>(&FadeLoader::OnFadeComplete));
    }
};

class MenuToLoad : public FadeLoader {
  public:
    static void Reflect(engine::TypeBuilder<MenuToLoad>& type) { ReflectLoader(type); }
};

class NewMenuToLoad : public FadeLoader {
  public:
    static void Reflect(engine::TypeBuilder<NewMenuToLoad>& type) { ReflectLoader(type); }
};

// Leaves the app: OnFadeComplete asks for the scene, then for the app to
// quit, so the scene may never be seen.
class MenuToLoadHome : public FadeLoader {
  public:
    static void Reflect(engine::TypeBuilder<MenuToLoadHome>& type) { ReflectLoader(type); }

  protected:
    void AfterLoadRequested() override;
};

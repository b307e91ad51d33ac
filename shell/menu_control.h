#pragma once
// The main menu's page switch: once armed, each category's first object
// gives way to its second ("MenuAlpha" to "MenuAlpha2", and so on).
#include <array>

#include "engine/reflect.h"

class MenuControl : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<MenuControl>& type);

    // Arms the switch for the rest of the scene.
    void EtaMenuSwitch() { MenuSwitch = 1; }
    // Armed only: for each category in the fixed order whose first object is
    // set, hides the first and shows the second (which must be set).
    void SwitchMenu();

    // Categories in their fixed order: alphabet, numbers, animals, fruits, days, months.
    static constexpr int kCategories = 6;
    int MenuSwitch = 0;
    std::array<engine::Ref<engine::GameObject>, kCategories> firstPages;   // optional
    std::array<engine::Ref<engine::GameObject>, kCategories> secondPages;  // required
};

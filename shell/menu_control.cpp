/*
 * Swaps the menu's first set of category objects for the second, once EtaMenuSwitch has armed it.
 */
#include "shell/menu_control.h"

#include <string>

namespace {
// The index ties a name to its slot in both arrays: slot 0 is reflected as MenuAlpha in firstPages
// and MenuAlpha2 in secondPages.
constexpr const char* kCategoryNames[MenuControl::kCategories] = {
    "MenuAlpha", "MenuNumb", "MenuAnim", "MenuFrui", "MenuDays", "MenuMont"};
}

void MenuControl::Reflect(engine::TypeBuilder<MenuControl>& type) {
    type.Field("MenuSwitch", &MenuControl::MenuSwitch)
        .Family(&MenuControl::firstPages, [](int i) { return std::string(kCategoryNames[i]); })
        .Family(&MenuControl::secondPages,
                [](int i) { return std::string(kCategoryNames[i]) + "2"; })
        .Operation("EtaMenuSwitch", &MenuControl::EtaMenuSwitch)
        .Operation("SwitchMenu", &MenuControl::SwitchMenu);
}

void MenuControl::SwitchMenu() {
    if (MenuSwitch != 1) return;
    for (int i = 0; i < kCategories; ++i) {
        engine::GameObject* first = firstPages[static_cast<size_t>(i)].TryGet();
        // An empty first slot skips the category whole, so its second object is not touched.
        if (!first) continue;
        first->SetActive(false);
        secondPages[static_cast<size_t>(i)]->SetActive(true);
    }
}

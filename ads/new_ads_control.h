#pragma once
// A marker the scenes place under the advertising controls; it does nothing.
#include "engine/reflect.h"

class NewAdsControl : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<NewAdsControl>&) {}
};

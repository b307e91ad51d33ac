#include "album/singleton_manager.h"

#include "engine/world.h"

void SingletonManager::Reflect(engine::TypeBuilder<SingletonManager>& type) {
    type.Field("values", &SingletonManager::values);
}

void SingletonManager::OnCreate() {
    for (const auto& value : values) {
        const engine::GameObject* original = value.TryGet();
        if (!original) continue;
        if (world().FindByName(original->name())) continue;
        engine::GameObject& made = world().Instantiate(*original, engine::Vec3{}, engine::Vec3{});
        // Exactly the template's name: later scenes look the object up by it.
        made.SetName(original->name());
    }
}

/*
 * Converts between screen pixels and world positions by way of coordinates from -1 to 1 across the
 * view, centred on the camera's position.
 */
#include "engine/camera.h"

#include "engine/world.h"

namespace engine {

float Camera::Aspect() const {
    const World& w = Owner()->world();
    return static_cast<float>(w.ScreenWidth()) / static_cast<float>(w.ScreenHeight());
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const World& w = Owner()->world();
    Vec3 c = Owner()->position();
    float halfH = orthographicSize;
    float halfW = halfH * Aspect();
    // On a screen 800 wide, pixel 600 gives 0.5, halfway from the centre to the right edge.
    float nx = screen.x / static_cast<float>(w.ScreenWidth()) * 2.0f - 1.0f;
    float ny = screen.y / static_cast<float>(w.ScreenHeight()) * 2.0f - 1.0f;
    return {c.x + nx * halfW, c.y + ny * halfH, c.z};
}

Vec2 Camera::WorldToScreen(Vec3 p) const {
    const World& w = Owner()->world();
    Vec3 c = Owner()->position();
    float halfH = orthographicSize;
    float halfW = halfH * Aspect();
    // A view without width maps every point to the screen's centre column.
    float nx = halfW == 0 ? 0 : (p.x - c.x) / halfW;
    float ny = halfH == 0 ? 0 : (p.y - c.y) / halfH;
    return {(nx + 1.0f) * 0.5f * static_cast<float>(w.ScreenWidth()),
            (ny + 1.0f) * 0.5f * static_cast<float>(w.ScreenHeight())};
}

}  // namespace engine

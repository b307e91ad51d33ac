#pragma once
// Scene-file readers for the core engine components: BoxCollider2D,
// CircleCollider2D, PolygonCollider2D (enabled, offset, size / radius /
// points) and Camera (orthographicSize, background).
namespace engine {

// Adds the core component types to ComponentTypes (safe to call again).
void RegisterCoreComponents();

}  // namespace engine

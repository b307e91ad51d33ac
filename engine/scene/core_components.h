#pragma once
// Scene-file readers for the core engine components: BoxCollider2D,
// CircleCollider2D, PolygonCollider2D (enabled, offset, size / radius /
// points) and Camera (orthographicSize, background); also the "strings"
// asset type (engine/scene/string_table.h).
namespace engine {

// Adds the core component types to ComponentTypes (safe to call again).
void RegisterCoreComponents();

}  // namespace engine

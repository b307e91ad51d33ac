#pragma once
// Registers every engine component type, asset type and scene script of the
// app. Safe to call more than once.
namespace app {
void RegisterAll();
}

#pragma once
// Registers the app shell's scene scripts: scene flow and menus, the exit and
// rate prompts, the music switch and the small triggers.
void RegisterShellScripts();

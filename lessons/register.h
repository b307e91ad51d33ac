#pragma once
// Registers the lesson scripts: pagers, letter and number screens, balloon
// checks, resets and panel switches, sound and hint triggers.
void RegisterLessonScripts();

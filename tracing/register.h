#pragma once

// Registers every scene script of the tracing screen.
void RegisterTracingScripts();

#pragma once
// Registers the program's own behaviours (the demo scene) with the component registry, so scene files
// can name them. The program calls it once at start-up, before any scene loads;
// later calls do nothing.

void registerAppTypes();

// Every area's registration, from the engine up: what the program and the
// game's tests call.
void registerAllTypes();

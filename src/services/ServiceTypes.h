#pragma once
// Registers the services' behaviours with the component registry, so scene files
// can name them. The program calls it once at start-up, before any scene loads;
// later calls do nothing.

void registerServiceTypes();

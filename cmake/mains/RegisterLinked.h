#pragma once
// Registers the component types of what the program links: the engine's
// alone (SLIDORA_ENGINE_ONLY) or every area's.
#ifdef SLIDORA_ENGINE_ONLY
#include "platform/EngineTypes.h"
inline void registerLinkedTypes() { platform::registerEngineTypes(); }
#else
#include "app/AppTypes.h"
inline void registerLinkedTypes() { registerAllTypes(); }
#endif

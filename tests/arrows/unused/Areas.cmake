set(SLIDORA_AREAS low high)
set(SLIDORA_USES_low)
set(SLIDORA_USES_high low)
set(SLIDORA_TOOLS)

# The areas of the code and the areas each one may use. This list is the one
# place the arrows are written: the build links each area library with exactly
# these, and the arrow check (cmake/CheckArrows.cmake, run as a test) fails when
# a file includes a header of an area that is not listed for its own area.
#
#   app      the program: options, main loop, script driver, the registration list
#   editor   level editor and test play
#   menus    level selection, main menu, small panels
#   scene    game screen controller, win panel, hints, audio service, effects
#   board    level records in the game, occupancy grid, board script, dragging
#   state    game-state record, level packs, service singleton, stored keys
#   services localisation and the outside services' clients
#   platform the engine
#   puzzle   solver and generator, pure C++ (no engine)
set(SLIDORA_AREAS platform puzzle services state board scene menus editor app)

set(SLIDORA_USES_platform)
set(SLIDORA_USES_puzzle)
set(SLIDORA_USES_services platform)
set(SLIDORA_USES_state    platform puzzle services)
set(SLIDORA_USES_board    platform puzzle services state)
set(SLIDORA_USES_scene    platform puzzle services state board)
set(SLIDORA_USES_menus    platform puzzle services state board scene)
set(SLIDORA_USES_editor   platform puzzle services state board scene)
set(SLIDORA_USES_app      platform puzzle services state board scene menus editor)

# Programs under tools/ use only what they need: the level tool the puzzle
# library alone, the asset generator no area (it writes its PNGs with libpng).
set(SLIDORA_TOOL_USES_levels puzzle)
set(SLIDORA_TOOL_USES_assets "")

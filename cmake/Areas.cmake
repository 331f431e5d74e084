# The areas of the code and the areas each one uses. This list is the one
# place the arrows are written: the build links each area library with exactly
# these, and the arrow check (cmake/CheckArrows.cmake, run as a test) fails when
# a file includes a header of an area that is not listed for its own area, and
# when a listed area is included by none of its files. So the list says exactly
# which areas each one's files include, and a new coupling shows as a change here.
#
#   app      the program: options, main loop, script driver, the registration list
#   editor   level editor and test play
#   menus    level selection, main menu, small panels
#   scene    game screen controller, win panel, hints, audio host, effects
#   board    level records in the game, occupancy grid, board script, dragging
#   manager  the service singleton: progress start-up, audio service, hint grants,
#            leaderboard steps
#   state    game-state record, level packs, stored keys
#   services localisation and the outside services' clients
#   platform the engine
#   puzzle   solver and generator, pure C++ (no engine)
#   text     UTF-8: character lengths, the validity check, printable escaping
set(SLIDORA_AREAS text platform puzzle services state manager board scene menus editor app)

set(SLIDORA_USES_text)
set(SLIDORA_USES_platform text)
set(SLIDORA_USES_puzzle   text)
set(SLIDORA_USES_services platform)
set(SLIDORA_USES_state    platform puzzle)
set(SLIDORA_USES_manager  platform services state)
set(SLIDORA_USES_board    platform puzzle state manager)
set(SLIDORA_USES_scene    platform services state manager board)
set(SLIDORA_USES_menus    platform services state manager scene)
set(SLIDORA_USES_editor   platform puzzle services state manager board)
set(SLIDORA_USES_app      platform puzzle services state manager board scene menus editor)

# Programs under tools/ use only what they need: the level tool the puzzle
# library alone, the asset generator no area (it writes its PNGs with libpng).
set(SLIDORA_TOOLS levels assets)
set(SLIDORA_TOOL_USES_levels puzzle)
set(SLIDORA_TOOL_USES_assets "")

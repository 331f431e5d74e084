# The version and the desktop application id, set once here for both builds:
# the desktop one (CMakeLists.txt, whose project version this is) and the
# browser one (tools/web/CMakeLists.txt).
set(SLIDORA_VERSION 1.0.0)
# The reverse-domain name the desktop knows the game by.
set(SLIDORA_APP_ID "org.slidora.Slidora")

# Writes generated/ProgramInfo.h, which gives both to the programs, into the
# build folder; add ${CMAKE_BINARY_DIR}/generated to a target's includes.
function(slidora_write_program_info)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/templates/ProgramInfo.h.in
                 ${CMAKE_BINARY_DIR}/generated/ProgramInfo.h @ONLY)
endfunction()

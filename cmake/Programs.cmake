# slidora_program(TARGET
#     SOURCES file...      its sources (also $<TARGET_OBJECTS:...> of a shared main)
#     [AREAS area...]      the area libraries it stands on (puzzle, platform, app...)
#     [LIBRARIES lib...]   other libraries it links
#     [ENGINE_ONLY]        its main registers the engine's own types alone
#     [SOURCE_DIR]         SLIDORA_SOURCE_DIR holds the source tree's path (tests, benchmarks)
#     [EXCLUDE_FROM_ALL])  built only by name or through a target that needs it
#
# The one way a program of tests/, bench/ or tools/ is defined. It reuses the
# precompiled headers of what it stands on: the pure ones for a program on
# the puzzle library alone, the engine's for one on any other area, none for
# one without areas (its compile flags match neither).
function(slidora_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ENGINE_ONLY;SOURCE_DIR;EXCLUDE_FROM_ALL" "" "SOURCES;AREAS;LIBRARIES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "slidora_program(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(exclude)
  if(arg_EXCLUDE_FROM_ALL)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  add_executable(${target} ${exclude} ${arg_SOURCES})
  set(kind)
  foreach(area IN LISTS arg_AREAS)
    if(NOT area IN_LIST SLIDORA_AREAS)
      message(FATAL_ERROR "slidora_program(${target}): \"${area}\" is not an area of cmake/Areas.cmake")
    endif()
    target_link_libraries(${target} PRIVATE slidora_${area})
    if(area STREQUAL "puzzle" AND NOT kind STREQUAL "engine")
      set(kind pure)
    else()
      set(kind engine)
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
  if(arg_ENGINE_ONLY)
    target_compile_definitions(${target} PRIVATE SLIDORA_ENGINE_ONLY)
  endif()
  if(arg_SOURCE_DIR)
    target_compile_definitions(${target} PRIVATE SLIDORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
  if(kind)
    slidora_precompile(${target} ${kind})
  endif()
endfunction()

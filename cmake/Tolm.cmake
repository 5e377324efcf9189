# tolm_library(<folder> [<deps>...]): the static library tolm_<folder> from every source of
# src/<folder>/ and its sub-folders (the program's main() is left to the executable).
function(tolm_library folder)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER _srcs EXCLUDE REGEX "/src/frontend/main\\.cpp$")
  if(NOT _srcs)
    set(_srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(tolm_${folder} STATIC ${_srcs})
  target_include_directories(tolm_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tolm_${folder} PRIVATE tolm_warnings)
  foreach(dep IN LISTS ARGN)
    target_link_libraries(tolm_${folder} PUBLIC tolm_${dep})
  endforeach()
endfunction()

# tolm_game_data(OUTPUT <files> COMMAND <cmd...> DEPENDS <files...> [TARGET <name>]): a
# generated file of the game directory; the gamedata target builds them all. TARGET names the
# target that makes these files, for tools that need them.
function(tolm_game_data)
  cmake_parse_arguments(GD "" "TARGET" "OUTPUT;COMMAND;DEPENDS;WORKING_DIRECTORY" ${ARGN})
  if(NOT GD_WORKING_DIRECTORY)
    set(GD_WORKING_DIRECTORY ${TOLM_GAME_DIR})
  endif()
  add_custom_command(OUTPUT ${GD_OUTPUT} COMMAND ${GD_COMMAND} DEPENDS ${GD_DEPENDS}
                     WORKING_DIRECTORY ${GD_WORKING_DIRECTORY} VERBATIM)
  set_property(GLOBAL APPEND PROPERTY TOLM_GAME_DATA ${GD_OUTPUT})
  # A rule for generated files is only seen in its own directory: a target here builds them,
  # and the gamedata target (made last, in the top directory) waits for it.
  get_property(_count GLOBAL PROPERTY TOLM_GAME_DATA_COUNT)
  math(EXPR _count "${_count} + 0 + 1")
  set_property(GLOBAL PROPERTY TOLM_GAME_DATA_COUNT ${_count})
  set(_target gamedata_${_count})
  if(GD_TARGET)
    set(_target ${GD_TARGET})
  endif()
  add_custom_target(${_target} DEPENDS ${GD_OUTPUT})
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL add_dependencies gamedata ${_target})")
endfunction()

# tolm_tool(<name> <sources...>): a developer tool or data compiler, built into build/bin/.
function(tolm_tool name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE tolm_campaign tolm_frontend tolm_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TOLM_BIN_DIR})
endfunction()

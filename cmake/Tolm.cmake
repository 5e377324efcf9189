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

# tolm_game_data(OUTPUT <files> COMMAND <cmd...> DEPENDS <files...>): a generated file of the
# game directory; the gamedata target builds them all.
function(tolm_game_data)
  cmake_parse_arguments(GD "" "" "OUTPUT;COMMAND;DEPENDS;WORKING_DIRECTORY" ${ARGN})
  if(NOT GD_WORKING_DIRECTORY)
    set(GD_WORKING_DIRECTORY ${TOLM_GAME_DIR})
  endif()
  add_custom_command(OUTPUT ${GD_OUTPUT} COMMAND ${GD_COMMAND} DEPENDS ${GD_DEPENDS}
                     WORKING_DIRECTORY ${GD_WORKING_DIRECTORY} VERBATIM)
  if(CMAKE_CURRENT_SOURCE_DIR STREQUAL PROJECT_SOURCE_DIR)
    set_property(GLOBAL APPEND PROPERTY TOLM_GAME_DATA ${GD_OUTPUT})
  else()
    # A custom command's output is visible only to targets of its own directory, so the
    # gamedata target reaches files made elsewhere through a target of that directory.
    string(MD5 _id "${GD_OUTPUT}")
    add_custom_target(gamedata_${_id} DEPENDS ${GD_OUTPUT})
    set_property(GLOBAL APPEND PROPERTY TOLM_GAME_DATA_TARGETS gamedata_${_id})
  endif()
endfunction()

# tolm_tool(<name> <sources...>): a developer tool or data compiler, built into build/bin/.
function(tolm_tool name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE tolm_campaign tolm_frontend tolm_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TOLM_BIN_DIR})
endfunction()

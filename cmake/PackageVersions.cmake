# Reads the npm pins of scripts/versions.txt, the one list of pinned package
# versions, for CMake files that use a package scripts/setup unpacked.
include_guard(GLOBAL)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scripts/versions.txt)

# parvello_npm_package(VAR NAME): VAR becomes the folder in .cache/npm that
# holds the pinned version of npm package NAME.
function(parvello_npm_package var name)
  set(versions ${CMAKE_SOURCE_DIR}/scripts/versions.txt)
  file(STRINGS ${versions} pins REGEX "^npm ")
  foreach(pin ${pins})
    if(pin MATCHES "^npm +([^ ]+) +([^ ]+)" AND CMAKE_MATCH_1 STREQUAL name)
      string(REPLACE "/" "__" folder "${name}@${CMAKE_MATCH_2}")
      set(${var} ${CMAKE_SOURCE_DIR}/.cache/npm/${folder} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${name} has no npm line in ${versions}")
endfunction()

# Every library folder has its row in docs/ARCHITECTURE.md's table, naming
# the folder and the library its CMakeLists.txt defines, so that a new
# library cannot land undescribed:
#   cmake -DSOURCE_DIR=<the tree> -P architecture.cmake
# A library folder is any folder outside tests/, bench/ and fuzz/ whose
# CMakeLists.txt adds a STATIC library.
file(READ "${SOURCE_DIR}/docs/ARCHITECTURE.md" architecture)
file(GLOB_RECURSE lists RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*/CMakeLists.txt")
set(libraries 0)
set(missing "")
foreach(list IN LISTS lists)
  if(list MATCHES "^(tests|bench|fuzz|build[^/]*)/")
    continue()
  endif()
  file(READ "${SOURCE_DIR}/${list}" text)
  string(REGEX MATCH "add_library\\(([A-Za-z0-9_]+) STATIC" found "${text}")
  if(NOT found)
    continue()
  endif()
  set(library "${CMAKE_MATCH_1}")
  get_filename_component(folder "${list}" DIRECTORY)
  math(EXPR libraries "${libraries} + 1")
  string(REGEX MATCH "\n\\| `${folder}/` \\| `${library}`" row "${architecture}")
  if(NOT row)
    string(APPEND missing "\n  ${folder}/ (${library})")
  endif()
endforeach()
# The walk itself is known to work when it finds the libraries at all.
if(libraries LESS 10)
  message(FATAL_ERROR "found only ${libraries} library folders under ${SOURCE_DIR}")
endif()
if(missing)
  message(FATAL_ERROR "docs/ARCHITECTURE.md's table has no row for:${missing}")
endif()

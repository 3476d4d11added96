# Compiles one source of a library with that library's own compile command,
# a probe include put in front, and checks whether it compiles:
#   cmake -DNAME=check -DDATABASE=compile_commands.json -DSOURCE=abs/path.cpp
#         -DINCLUDE=<header> -DEXPECT=fail|pass -P probe.cmake
# A header of a library the target does not link must not be found.
file(READ "${DATABASE}" database)
string(JSON count LENGTH "${database}")
math(EXPR last "${count} - 1")
set(command "")
foreach(i RANGE ${last})
  string(JSON file GET "${database}" ${i} file)
  if(file STREQUAL SOURCE)
    string(JSON command GET "${database}" ${i} command)
    string(JSON directory GET "${database}" ${i} directory)
    break()
  endif()
endforeach()
if(command STREQUAL "")
  message(FATAL_ERROR "no compile command for ${SOURCE}")
endif()

# One probe file per check, so that checks of the same source can run at once.
set(probe "${CMAKE_CURRENT_BINARY_DIR}/probe_${NAME}.cpp")
file(WRITE "${probe}" "#include ${INCLUDE}\n#include \"${SOURCE}\"\n")
# The same flags, on the probe, checking syntax only.
string(REPLACE "${SOURCE}" "${probe}" command "${command}")
string(REGEX REPLACE " -o [^ ]+" " " command "${command}")
separate_arguments(arguments UNIX_COMMAND "${command} -fsyntax-only")
execute_process(COMMAND ${arguments} WORKING_DIRECTORY "${directory}"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(EXPECT STREQUAL "fail" AND status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} compiles with ${INCLUDE}, which its library must not reach")
elseif(EXPECT STREQUAL "pass" AND NOT status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not compile with ${INCLUDE}:\n${errors}")
endif()

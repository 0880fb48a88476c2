# SPDX-License-Identifier: MIT
# Installs the plug-in SDK of the build BUILD_DIR into PREFIX and compiles each installed header on
# its own with CXX against the installed headers alone: a header that includes one the SDK does
# not install fails here, as it would for a plug-in author.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DCXX=... -P InstalledHeadersAlone.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --component sdk --prefix "${PREFIX}"
  OUTPUT_QUIET RESULT_VARIABLE iResult)
if(NOT iResult EQUAL 0)
  message(FATAL_ERROR "The SDK does not install into ${PREFIX}.")
endif()
file(GLOB arHeaders "${PREFIX}/include/pixeltrace/*.h")
if(NOT arHeaders)
  message(FATAL_ERROR "The SDK installs no header into ${PREFIX}/include/pixeltrace.")
endif()
set(arFailed)
foreach(sHeader IN LISTS arHeaders)
  get_filename_component(sName "${sHeader}" NAME)
  set(sUnit "${PREFIX}/alone-${sName}.cpp")
  file(WRITE "${sUnit}" "#include \"${sName}\"\n")
  execute_process(
    COMMAND ${CXX} -std=c++17 -fsyntax-only -Wall -Wextra -Werror
            -I "${PREFIX}/include/pixeltrace" "${sUnit}"
    RESULT_VARIABLE iResult ERROR_VARIABLE sErrors)
  if(NOT iResult EQUAL 0)
    list(APPEND arFailed "${sName}:\n${sErrors}")
  endif()
endforeach()
if(arFailed)
  list(JOIN arFailed "\n" sFailed)
  message(FATAL_ERROR "Installed headers that do not compile against the installed ones alone:\n"
                      "${sFailed}")
endif()
list(LENGTH arHeaders iCount)
message(STATUS "${iCount} installed headers compile alone.")

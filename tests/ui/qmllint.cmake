# Runs qmllint over every QML file under SOURCE_DIR, resolving the project's modules from
# BUILD_DIR (their qmldir and qmltypes under qml/, their resource files under .rcc/).
# cmake -DQMLLINT=... -DSOURCE_DIR=... -DBUILD_DIR=... -P qmllint.cmake
#
# Debian 12's Qt5Compat.GraphicalEffects names a private types file it does not ship; that one
# import notice (and only it) is tolerated. Any other warning fails.
file(GLOB_RECURSE files ${SOURCE_DIR}/*.qml)
if(NOT files)
  message(FATAL_ERROR "no QML files under ${SOURCE_DIR}")
endif()
file(GLOB_RECURSE resources ${BUILD_DIR}/src/*.qrc)
set(resource_args "")
foreach(resource IN LISTS resources)
  list(APPEND resource_args --resource ${resource})
endforeach()
execute_process(
  COMMAND ${QMLLINT} --unused-imports warning -I ${BUILD_DIR}/qml ${resource_args} ${files}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
string(REGEX REPLACE "\r?\n" ";" lines "${output}")
set(problems "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Warning: " AND NOT line MATCHES "Qt5Compat.GraphicalEffects\"?:?$"
     AND NOT line MATCHES "Qt5Compat/GraphicalEffects/private/plugins.qmltypes")
    string(APPEND problems "${line}\n")
  endif()
endforeach()
if(output)
  message("${output}")
endif()
if(problems OR (NOT result EQUAL 0 AND NOT output MATCHES "Qt5Compat"))
  message(FATAL_ERROR "qmllint reported problems (exit status ${result}):\n${problems}")
endif()
list(LENGTH files count)
message(STATUS "qmllint: ${count} QML files clean")

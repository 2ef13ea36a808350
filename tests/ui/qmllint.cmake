# Runs qmllint over every QML file under SOURCE_DIR, resolving the project's modules from
# BUILD_DIR (their qmldir and qmltypes under qml/, their resource files under .rcc/).
# cmake -DQMLLINT=... -DSOURCE_DIR=... -DBUILD_DIR=... -P qmllint.cmake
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
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qmllint reported problems (exit status ${result})")
endif()
list(LENGTH files count)
message(STATUS "qmllint: ${count} QML files clean")

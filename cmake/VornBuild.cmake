# Shared build settings: warnings, sanitizers, ccache, and helpers for targets.

find_program(VORN_CCACHE ccache)
if(VORN_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${VORN_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VORN_CCACHE})
endif()

if(VORN_SANITIZE)
  # No null or alignment checks: they record every member access and reference binding, which made
  # each sanitized UI test program close to a gigabyte. AddressSanitizer still reports a null
  # dereference with its stack, and x86-64 loads need no alignment.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=null,alignment -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for the project's own code (third-party headers come in as system includes).
function(vorn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
    # GCC 12 reports false positives on coroutine frames and std::variant moves.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized -Wno-mismatched-new-delete)
  endif()
endfunction()

# A Qt-free library of the core. It must not link Qt.
function(vorn_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  vorn_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY VORN_CORE_LIBRARIES ${name})
endfunction()

# A GoogleTest executable. LABELS: "core" for Qt-free tests (also run under the sanitizers), "ui" for Qt ones.
function(vorn_test name)
  # PAINTS_SOFTWARE: the program draws the kit's painted items with Qt's software renderer, which
  # keeps their textures until exit; under the sanitizers it is checked for memory errors and
  # undefined behaviour, not leaks (as the design gallery is).
  cmake_parse_arguments(T "PAINTS_SOFTWARE" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL core)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  vorn_warnings(${name})
  set(environment "VORN_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  if(T_PAINTS_SOFTWARE AND VORN_SANITIZE)
    set(environment "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
  # One value per property: gtest_discover_tests splits a list value into separate arguments.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${T_LABEL}
    ENVIRONMENT "${environment}"
    ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
endfunction()

# Fails the configure step when a Qt-free core library reaches Qt through its link libraries.
function(vorn_check_core_is_qt_free)
  get_property(core GLOBAL PROPERTY VORN_CORE_LIBRARIES)
  foreach(library IN LISTS core)
    set(pending ${library})
    set(seen "")
    while(pending)
      list(POP_FRONT pending current)
      if(current MATCHES "^\\$<LINK_ONLY:(.+)>$")
        set(current ${CMAKE_MATCH_1})
      endif()
      if(current IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${current})
      if(current MATCHES "^Qt[0-9]*::")
        message(FATAL_ERROR "${library} is Qt-free core code but links ${current}")
      endif()
      if(TARGET ${current})
        get_target_property(type ${current} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
          get_target_property(direct ${current} LINK_LIBRARIES)
          if(direct)
            list(APPEND pending ${direct})
          endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
          list(APPEND pending ${interface})
        endif()
      endif()
    endwhile()
  endforeach()
endfunction()

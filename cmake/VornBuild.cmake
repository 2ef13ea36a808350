# Shared build settings: warnings, sanitizers, ccache, the linker, and helpers for targets.

find_program(VORN_CCACHE ccache)
if(VORN_CCACHE)
  # The shared precompiled headers (VornPrecompiled.cmake) are cached only with this sloppiness.
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${VORN_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${VORN_CCACHE})
endif()

# mold links several times faster than GNU ld; the build links well over a hundred programs,
# most of them over the whole QML module set (scripts/bootstrap.sh installs it). --no-fork: by
# default mold answers from a forked process and exits before that process ends, so the link's
# CPU time escaped every count of the build (GNU time, a job's rusage).
find_program(VORN_MOLD mold)
if(VORN_MOLD)
  add_link_options(-fuse-ld=mold -Wl,--no-fork)
endif()

# Every compile takes -pthread (with glibc it only defines _REENTRANT), as Qt's and glib's
# targets bring it: one set of macros for all, so each can reuse the shared precompiled headers.
add_compile_options(-pthread)

# GCC collects its garbage each time its heap doubles from 128 MB: the largest UI and test sources
# grow past a gigabyte, and those collections took up to a quarter of their compile time (6 % of a
# whole plain tree). Collecting first at 1 GiB costs those compiles about a fifth more memory.
add_compile_options($<$<COMPILE_LANG_AND_ID:CXX,GNU>:--param=ggc-min-expand=100>
  $<$<COMPILE_LANG_AND_ID:CXX,GNU>:--param=ggc-min-heapsize=1048576>)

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

# How ctest runs a GoogleTest program: a few processes of it, each running a share of its cases
# (GoogleTest's sharding), rather than one process per case. A process per case paid the start of
# the program (under the sanitizers, of Qt and the QML engine, and the leak check at exit) once
# for every case. The shares are about VORN_CASES_PER_PROCESS cases each, counted from the TEST
# macros of the program's sources, so a long program still spreads over the ctest jobs and a new
# test file only adds to its program's count. With VORN_TEST_EACH_CASE ctest lists every case on
# its own again (`ctest -R Suite.Case`); a program runs one case with --gtest_filter either way.
set(VORN_CASES_PER_PROCESS 24 CACHE STRING "GoogleTest cases one test process runs")
option(VORN_TEST_EACH_CASE "One ctest test (and process) per GoogleTest case" OFF)
# A program given CASE_APART runs each case in a process of its own (a share per case), for cases
# that set up process-wide state of a library that cannot be set up twice in one process.
function(vorn_gtest_run name)
  cmake_parse_arguments(R "CASE_APART" "" "SOURCES;PROPERTIES" ${ARGN})
  if(VORN_TEST_EACH_CASE)
    # One value per property: gtest_discover_tests splits a list value into separate arguments.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${R_PROPERTIES})
    return()
  endif()
  set(cases 0)
  foreach(source IN LISTS R_SOURCES)
    get_filename_component(path ${source} ABSOLUTE)
    if(path MATCHES "\\.(cpp|h)$" AND EXISTS ${path})
      file(STRINGS ${path} macros REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
      list(LENGTH macros count)
      math(EXPR cases "${cases} + ${count}")
    endif()
  endforeach()
  if(R_CASE_APART)
    set(shards ${cases})
  else()
    math(EXPR shards "(${cases} + ${VORN_CASES_PER_PROCESS} - 1) / ${VORN_CASES_PER_PROCESS}")
  endif()
  if(shards LESS 1)
    set(shards 1)
  endif()
  # The properties given once for every share.
  set(properties ${R_PROPERTIES})
  list(FIND properties ENVIRONMENT at)
  set(environment "")
  if(at GREATER -1)
    math(EXPR value "${at} + 1")
    list(GET properties ${value} environment)
    list(REMOVE_AT properties ${value} ${at})
  endif()
  foreach(shard RANGE 1 ${shards})
    math(EXPR index "${shard} - 1")
    if(shards EQUAL 1)
      set(test ${name})
    else()
      set(test ${name}.${shard}of${shards})
    endif()
    add_test(NAME ${test} COMMAND ${name})
    set(shard_environment ${environment} GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index})
    set_tests_properties(${test} PROPERTIES ${properties} ENVIRONMENT "${shard_environment}")
  endforeach()
endfunction()

# Test programs compile their sources in batches (CMake's unity build): the sources of one program
# include much the same headers (GoogleTest, Qt, the code under test), and at -O0 parsing them and
# emitting their inline functions is most of each compile, so a batch of four costs little more
# than its largest file. The files of one program then share a translation unit: their file-local
# helpers (anonymous namespaces, statics, file-scope aliases) need names of their own in the
# program; a source whose helpers clash with another's is named in ALONE (it compiles on its own).
option(VORN_UNITY_TESTS "Compile each test program's sources in batches" ON)
set(VORN_UNITY_TEST_BATCH 4 CACHE STRING "Sources of a test program compiled as one unit")

# The libraries of src/ compile their sources in batches the same way (src/CMakeLists.txt turns it
# on): most sources of a library include the same headers, parsed and their inline code emitted
# once per batch instead of once per file. File-local helpers of a library's sources need
# names of their own in the library; a source that cannot share its batch is marked with
# vorn_source_alone().
option(VORN_UNITY_SOURCES "Compile each library's sources in batches" ON)
set(VORN_UNITY_SOURCE_BATCH 8 CACHE STRING "Sources of a library compiled as one unit")
macro(vorn_batch_folder_sources)
  if(VORN_UNITY_SOURCES)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VORN_UNITY_SOURCE_BATCH})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # As for the test programs: an included source's anonymous-namespace types held by a
      # header's template are not a fault.
      add_compile_options(-Wno-subobject-linkage)
    endif()
  endif()
endmacro()
function(vorn_source_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# The C++ that qmlcachegen writes for each QML file is mostly the Qt headers it includes (a small
# file compiles in about 3 s, of which 2.4 s is parsing them), so a module's generated files compile
# in batches of VORN_QML_CACHE_BATCH: each batch source includes them, and they are no longer
# compiled one by one. Each generated file keeps its code in a namespace of its own. CMake's unity
# build cannot do this, as it leaves out sources with options of their own (here -w).
set(VORN_QML_CACHE_BATCH 16 CACHE STRING "qmlcachegen sources of a QML module compiled as one unit (1: each apart)")
function(vorn_batch_qml_cache target)
  if(VORN_QML_CACHE_BATCH LESS 2)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(compiled "")
  foreach(source IN LISTS sources)
    if(source MATCHES "/\\.rcc/qmlcache/.*_(qml|js|mjs)\\.cpp$")
      list(APPEND compiled ${source})
    endif()
  endforeach()
  list(LENGTH compiled count)
  if(count LESS 2)
    return()
  endif()
  get_target_property(binary_dir ${target} BINARY_DIR)
  math(EXPR last "${count} - 1")
  set(batches "")
  set(content "")
  foreach(index RANGE ${last})
    list(GET compiled ${index} source)
    string(APPEND content "#include \"${source}\"\n")
    math(EXPR position "(${index} + 1) % ${VORN_QML_CACHE_BATCH}")
    if(position EQUAL 0 OR index EQUAL last)
      list(LENGTH batches number)
      set(batch ${binary_dir}/.rcc/qmlcache/${target}_batch_${number}.cpp)
      # Written only when its text changes, so a reconfigure rebuilds nothing.
      file(CONFIGURE OUTPUT ${batch} CONTENT "// Generated: QML compiled to C++, one batch.\n${content}")
      list(APPEND batches ${batch})
      set(content "")
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${batches})
  set_source_files_properties(${compiled} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  set_source_files_properties(${batches} TARGET_DIRECTORY ${target} PROPERTIES
    SKIP_AUTOGEN ON SKIP_UNITY_BUILD_INCLUSION ON COMPILE_OPTIONS -w)
endfunction()

# Compiles a test program's sources in batches (see VORN_UNITY_TESTS); the sources after the
# target's name compile on their own.
function(vorn_test_batches name)
  if(NOT VORN_UNITY_TESTS)
    return()
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VORN_UNITY_TEST_BATCH})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes an included source for a header and warns when a header's template (a coroutine
    # frame, a callback holder) holds one of its anonymous-namespace types.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  if(ARGN)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# A GoogleTest executable. LABELS: "core" for Qt-free tests (also run under the sanitizers), "ui" for Qt ones.
function(vorn_test name)
  # PAINTS_SOFTWARE: the program draws the kit's painted items with Qt's software renderer, which
  # keeps their textures until exit; under the sanitizers it is checked for memory errors and
  # undefined behaviour, not leaks (as the design gallery is).
  # CASE_APART: each case in its own process (see vorn_gtest_run).
  # ALONE: sources (of SOURCES) compiled on their own.
  cmake_parse_arguments(T "PAINTS_SOFTWARE;CASE_APART" "LABEL" "SOURCES;LIBS;ALONE" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL core)
  endif()
  add_executable(${name} ${T_SOURCES})
  foreach(source IN LISTS T_ALONE)
    if(NOT source IN_LIST T_SOURCES)
      message(FATAL_ERROR "vorn_test(${name}): ALONE names ${source}, which is not among its SOURCES")
    endif()
  endforeach()
  vorn_test_batches(${name} ${T_ALONE})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  vorn_warnings(${name})
  set(environment "VORN_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  if(T_PAINTS_SOFTWARE AND VORN_SANITIZE)
    set(environment "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
  set(apart "")
  if(T_CASE_APART)
    set(apart CASE_APART)
  endif()
  vorn_gtest_run(${name} ${apart} SOURCES ${T_SOURCES} PROPERTIES LABELS ${T_LABEL}
    ENVIRONMENT "${environment}"
    ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
endfunction()

# Every library a target reaches through its link libraries, followed through the targets among
# them (a `$<LINK_ONLY:...>` taken as the library it names).
function(vorn_link_closure target out)
  set(pending ${target})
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
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configure step when a Qt-free core library reaches Qt through its link libraries.
function(vorn_check_core_is_qt_free)
  get_property(core GLOBAL PROPERTY VORN_CORE_LIBRARIES)
  foreach(library IN LISTS core)
    vorn_link_closure(${library} reached)
    foreach(current IN LISTS reached)
      if(current MATCHES "^Qt[0-9]*::")
        message(FATAL_ERROR "${library} is Qt-free core code but links ${current}")
      endif()
    endforeach()
  endforeach()
endfunction()

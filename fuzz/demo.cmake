# Arbitrary requests to the sample service's send and lines: any method, path, query and body
# gets an answer or a client error. The sample service's sources are built into the target so
# that they carry the fuzzer's coverage instrumentation; vorn_demo is linked for its libraries.
# clang 14 cannot assemble these coroutines with the undefined-behaviour checks or the fuzzer's
# PC table, so this target keeps address checks and the counter and comparison coverage only.
if(TARGET vorn_demo)
  get_target_property(VORN_DEMO_FUZZ_SOURCES vorn_demo SOURCES)
  list(TRANSFORM VORN_DEMO_FUZZ_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/demo/)
  add_executable(vorn_demo_fuzz ${CMAKE_CURRENT_LIST_DIR}/demo_fuzz.cpp ${VORN_DEMO_FUZZ_SOURCES})
  target_compile_options(vorn_demo_fuzz PRIVATE -fsanitize=fuzzer,address
                                                -fsanitize-coverage=inline-8bit-counters,trace-cmp)
  target_link_options(vorn_demo_fuzz PRIVATE -fsanitize=fuzzer,address)
  target_include_directories(vorn_demo_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(vorn_demo_fuzz PRIVATE vorn_demo)
endif()

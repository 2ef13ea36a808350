# Arbitrary requests to the sample service's send and lines: any method, path, query and body
# gets an answer or a client error. The sample service's sources are built into the target so
# that they carry the fuzzer's coverage instrumentation; vorn_demo is linked for its libraries.
if(TARGET vorn_demo)
  get_target_property(VORN_DEMO_FUZZ_SOURCES vorn_demo SOURCES)
  list(TRANSFORM VORN_DEMO_FUZZ_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/demo/)
  vorn_fuzz(vorn_demo_fuzz demo_fuzz.cpp ${VORN_DEMO_FUZZ_SOURCES})
  if(VORN_FUZZ)
    # clang 14 cannot assemble these coroutines with the undefined-behaviour checks or the
    # fuzzer's PC table: address checks and counter and comparison coverage only.
    set_property(TARGET vorn_demo_fuzz PROPERTY COMPILE_OPTIONS -fsanitize=fuzzer-no-link,address
                 -fsanitize-coverage=inline-8bit-counters,trace-cmp)
    set_property(TARGET vorn_demo_fuzz PROPERTY LINK_OPTIONS -fsanitize=fuzzer,address)
  endif()
  target_include_directories(vorn_demo_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(vorn_demo_fuzz PRIVATE vorn_demo vorn_runtime_testing)
endif()

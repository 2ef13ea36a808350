# Arbitrary bytes through the decoder and the writer round trip. The coder's sources are built
# into the target so that they carry the fuzzer's coverage instrumentation.
set(VORN_JSON_FUZZ_SOURCES coder.cpp coding_error.cpp json_value.cpp json_writer.cpp vorn_json.cpp)
list(TRANSFORM VORN_JSON_FUZZ_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/api/)
vorn_fuzz(vorn_json_fuzz json_fuzz.cpp ${VORN_JSON_FUZZ_SOURCES})
target_include_directories(vorn_json_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(vorn_json_fuzz PRIVATE vorn_api vorn_runtime simdjson::simdjson fmt::fmt)

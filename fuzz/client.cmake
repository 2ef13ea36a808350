# The service client's readers of outside bytes: the server-sent event splitter and parser, an
# event's JSON, and the detail of an error body. The readers' own sources are built into each
# libFuzzer target so that they carry the fuzzer's coverage instrumentation; the rest (in a replay,
# everything) comes from the libraries.
set(VORN_CLIENT_FUZZ_DIR ${PROJECT_SOURCE_DIR}/src/client)

vorn_fuzz(vorn_sse_fuzz sse_fuzz.cpp ${VORN_CLIENT_FUZZ_DIR}/sse_parser.cpp ${PROJECT_SOURCE_DIR}/src/text/text.cpp)
target_link_libraries(vorn_sse_fuzz PRIVATE vorn_client vorn_text ICU::uc)

# event_stream.cpp itself is not built in: clang 14 cannot instrument its coroutines ("Cannot
# represent a difference across sections"), so the JSON decoder under VornEvent::fromJSON is.
set(VORN_EVENT_FUZZ_SOURCES coder.cpp coding_error.cpp json_value.cpp json_writer.cpp vorn_json.cpp)
list(TRANSFORM VORN_EVENT_FUZZ_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/api/)
vorn_fuzz(vorn_event_fuzz event_fuzz.cpp ${VORN_EVENT_FUZZ_SOURCES})
target_link_libraries(vorn_event_fuzz PRIVATE vorn_client simdjson::simdjson fmt::fmt)

vorn_fuzz(vorn_error_detail_fuzz error_detail_fuzz.cpp ${VORN_CLIENT_FUZZ_DIR}/vorn_client_error.cpp
          ${PROJECT_SOURCE_DIR}/src/text/text.cpp)
target_link_libraries(vorn_error_detail_fuzz PRIVATE vorn_client vorn_text simdjson::simdjson ICU::uc)

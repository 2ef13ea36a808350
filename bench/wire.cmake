# Decoding a loops overview into the wire records, against plain simdjson and nlohmann::json.
find_package(nlohmann_json 3 REQUIRED)
vorn_bench(vorn_wire_bench wire_bench.cpp)
target_link_libraries(vorn_wire_bench PRIVATE vorn_wire vorn_platform_linux_heap nlohmann_json::nlohmann_json)

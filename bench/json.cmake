# JSON decoding and encoding against plain simdjson parsing and nlohmann::json.
find_package(nlohmann_json 3 REQUIRED)
vorn_bench(vorn_json_bench json_bench.cpp)
target_link_libraries(vorn_json_bench PRIVATE vorn_api nlohmann_json::nlohmann_json)

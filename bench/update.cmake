# Self-update: the streamed digest and the checked unpacking as whole-process runs
# (bench/update_bench.sh compares them with sha256sum and tar, with peak memory).
add_executable(vorn_update_bench update_bench.cpp)
target_link_libraries(vorn_update_bench PRIVATE vorn_services_update)
vorn_warnings(vorn_update_bench)

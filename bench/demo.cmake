# Sample service: the router per request beside encoding its answer alone, and the heap of one
# sample client.
vorn_bench(demo_bench ${CMAKE_CURRENT_SOURCE_DIR}/demo_bench.cpp)
target_link_libraries(demo_bench PRIVATE vorn_demo vorn_runtime_testing)

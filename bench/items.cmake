# Items store: a large overview through fetch, replace and recompute beside decoding alone, an
# unchanged reload, and one optimistic hide and close.
vorn_bench(items_bench ${CMAKE_CURRENT_SOURCE_DIR}/items_bench.cpp)
target_link_libraries(items_bench PRIVATE vorn_state vorn_test_support)

# Ask bar: one keystroke's lists over 5,000 contacts and 1,000 saved entries beside a plain
# lower-case prefix scan of the same names.
vorn_bench(ask_bench ${CMAKE_CURRENT_SOURCE_DIR}/ask_bench.cpp)
target_link_libraries(ask_bench PRIVATE vorn_state_ask vorn_test_support)

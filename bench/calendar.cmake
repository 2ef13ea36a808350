# One day of meetings through the calendar store's fetch and the agenda, against decoding alone.
vorn_bench(vorn_calendar_bench calendar_bench.cpp)
target_link_libraries(vorn_calendar_bench PRIVATE vorn_state_calendar vorn_surfaces_calendar vorn_runtime_testing)

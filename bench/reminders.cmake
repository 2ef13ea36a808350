# Reminders: the agenda pipeline over 2,000 reminders and the later choices over 50 presets,
# against copying and ordering the same reminders alone.
vorn_bench(vorn_reminders_bench reminders_bench.cpp)
target_link_libraries(vorn_reminders_bench PRIVATE vorn_surfaces_reminders)

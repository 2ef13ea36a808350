# The Connections tab's rows: two numbers and five Google accounts against the empty placeholders.
vorn_bench(vorn_settings_bench settings_bench.cpp)
target_link_libraries(vorn_settings_bench PRIVATE vorn_surfaces_settings)

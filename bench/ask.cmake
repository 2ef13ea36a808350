# Ask bar: one keystroke's lists over 5,000 contacts and 1,000 saved entries beside a plain
# lower-case prefix scan of the same names.
vorn_bench(ask_bench ${CMAKE_CURRENT_SOURCE_DIR}/ask_bench.cpp)
target_link_libraries(ask_bench PRIVATE vorn_state_ask vorn_test_support)
# The idle prominent bar's CPU time with and without its glimmer, and a key press in the field to
# its frame in message mode over 5,000 contacts beside a bare TextEdit (run under xvfb-run).
if(VORN_BUILD_UI)
  vorn_bench(vorn_ask_bar_bench ask_bar_bench.cpp)
  target_link_libraries(vorn_ask_bar_bench PRIVATE vorn_qml_modules vorn_ui_ask vorn_ui_panel_world
    vorn_demo vorn_runtime_testing Qt6::Quick Qt6::Test)
endif()

# The home loops column: ranking 3,000 loops, publishing them into its list model, and a reload
# changing one row beside the items store's own reload.
if(VORN_BUILD_UI)
  vorn_bench(vorn_loops_bench loops_bench.cpp)
  target_link_libraries(vorn_loops_bench PRIVATE vorn_ui_loops vorn_test_support Qt6::Core)
endif()
# Frames scrolling the column with 3,000 cards against a plain list (run under xvfb-run).
if(VORN_BUILD_UI)
  vorn_bench(vorn_loops_scroll_bench loops_scroll_bench.cpp)
  target_link_libraries(vorn_loops_scroll_bench PRIVATE vorn_bench_window_main)
  target_link_libraries(vorn_loops_scroll_bench PRIVATE vorn_qml_modules vorn_ui_loops vorn_ui_design vorn_test_support
    Qt6::Quick Qt6::Test)
endif()
# A reload changing one loop to the frame that shows it, the loops column or the "Up to you"
# sheet drawn, the rows decoded on a pool thread (run under xvfb-run).
if(VORN_BUILD_UI)
  vorn_bench(vorn_reload_frame_bench reload_frame_bench.cpp)
  target_link_libraries(vorn_reload_frame_bench PRIVATE vorn_bench_window_main)
  target_link_libraries(vorn_reload_frame_bench PRIVATE vorn_qml_modules vorn_ui_loops vorn_ui_items vorn_ui_design
    vorn_test_support Qt6::Quick Qt6::Test)
endif()

# Items store: a large overview through fetch, replace and recompute beside decoding alone, an
# unchanged reload, and one optimistic hide and close.
vorn_bench(items_bench ${CMAKE_CURRENT_SOURCE_DIR}/items_bench.cpp)
target_link_libraries(items_bench PRIVATE vorn_state vorn_test_support)
# The "Up to you" list sheet over 3,000 loops: sections, the first publish, and a reload changing
# one row beside the items store's own reload.
if(VORN_BUILD_UI)
  vorn_bench(vorn_items_sheet_bench items_sheet_bench.cpp)
  target_link_libraries(vorn_items_sheet_bench PRIVATE vorn_ui_items vorn_test_support Qt6::Core)
endif()
# Frames scrolling the list sheet with 3,000 loops against a plain list (run under xvfb-run).
if(VORN_BUILD_UI)
  vorn_bench(vorn_items_sheet_scroll_bench items_sheet_scroll_bench.cpp)
  target_link_libraries(vorn_items_sheet_scroll_bench PRIVATE vorn_bench_window_main)
  target_link_libraries(vorn_items_sheet_scroll_bench PRIVATE vorn_qml_modules vorn_ui_items vorn_ui_design vorn_test_support
    Qt6::Quick Qt6::Test)
endif()

# The tour: one step change over a stand-in home (new hole, new tip, first frame) against
# moving one rectangle in an otherwise equal window.
if(VORN_BUILD_UI)
  vorn_bench(vorn_guide_bench guide_bench.cpp)
  target_link_libraries(vorn_guide_bench PRIVATE vorn_bench_offscreen_main)
  target_link_libraries(vorn_guide_bench PRIVATE vorn_qml_modules vorn_ui_guide vorn_ui_design vorn_runtime_testing
    Qt6::Quick Qt6::Test)
endif()

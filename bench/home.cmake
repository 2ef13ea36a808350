# The first frame of the panel's home on the sample service against an empty panel's.
if(VORN_BUILD_UI)
  vorn_bench(vorn_home_frame_bench home_frame_bench.cpp)
  target_link_libraries(vorn_home_frame_bench PRIVATE vorn_bench_offscreen_main)
  target_link_libraries(vorn_home_frame_bench PRIVATE vorn_qml_modules vorn_ui_home vorn_ui_panel_world
    vorn_runtime_testing Qt6::Quick Qt6::Test)
endif()

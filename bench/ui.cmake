# The Qt bridge: RecordListModel's publish and data(), alone and under a ListView of the app's
# loop cards (X server).
if(VORN_BUILD_UI)
  vorn_bench(vorn_list_model_bench list_model_bench.cpp)
  target_link_libraries(vorn_list_model_bench PRIVATE vorn_bench_window_main)
  target_link_libraries(vorn_list_model_bench PRIVATE vorn_qml_modules vorn_ui_bridge vorn_ui_loops vorn_ui_design
    vorn_test_support Qt6::Quick Qt6::Test)
endif()

# The design kit: first frames of its gallery and of 200 kit buttons against plain Qt Quick.
if(VORN_BUILD_UI)
  vorn_bench(vorn_design_bench design_bench.cpp)
  target_link_libraries(vorn_design_bench PRIVATE vorn_bench_offscreen_main)
  target_link_libraries(vorn_design_bench PRIVATE vorn_qml_modules vorn_ui_design vorn_runtime_testing Qt6::Quick Qt6::Test)
  target_compile_definitions(vorn_design_bench PRIVATE VORN_GALLERY_QML="${PROJECT_SOURCE_DIR}/tests/ui/design/Gallery.qml")
endif()

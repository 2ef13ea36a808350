# The Qt bridge: RecordListModel's publish and data().
if(VORN_BUILD_UI)
  vorn_bench(vorn_list_model_bench list_model_bench.cpp)
  target_link_libraries(vorn_list_model_bench PRIVATE vorn_ui_bridge)
endif()

# The home loops column: ranking 3,000 loops, publishing them into its list model, and a reload
# changing one row beside the items store's own reload.
if(VORN_BUILD_UI)
  vorn_bench(vorn_loops_bench loops_bench.cpp)
  target_link_libraries(vorn_loops_bench PRIVATE vorn_ui_loops vorn_test_support Qt6::Core)
endif()

# The first run's people step: an unchanged 2,000-person poll against decoding it alone, and the
# listed people computed once per render.
vorn_bench(vorn_onboarding_bench onboarding_bench.cpp)
target_link_libraries(vorn_onboarding_bench PRIVATE vorn_surfaces_onboarding vorn_test_support vorn_runtime_testing)

# The first-run window's first frame against an empty window of its size.
if(VORN_BUILD_UI)
  vorn_bench(vorn_onboarding_frame_bench onboarding_frame_bench.cpp)
  target_link_libraries(vorn_onboarding_frame_bench PRIVATE vorn_bench_offscreen_main)
  target_link_libraries(vorn_onboarding_frame_bench PRIVATE vorn_qml_modules vorn_ui_onboarding vorn_ui_test_support
    vorn_test_support vorn_runtime_testing Qt6::Quick Qt6::Test)
endif()

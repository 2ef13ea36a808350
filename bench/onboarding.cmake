# The first run's people step: an unchanged 2,000-person poll against decoding it alone, and the
# listed people computed once per render.
vorn_bench(vorn_onboarding_bench onboarding_bench.cpp)
target_link_libraries(vorn_onboarding_bench PRIVATE vorn_surfaces_onboarding vorn_test_support vorn_runtime_testing)

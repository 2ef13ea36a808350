# The QR link screen: one tick of a shown code against the first render of a new code.
vorn_bench(vorn_linking_bench linking_bench.cpp)
target_link_libraries(vorn_linking_bench PRIVATE vorn_surfaces_linking vorn_design)

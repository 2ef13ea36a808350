# The contacts store on 5,000 people: an unchanged reload against decoding alone, an index
# rebuild, and the people list's search against one recency sort.
vorn_bench(vorn_contacts_bench contacts_bench.cpp)
target_link_libraries(vorn_contacts_bench PRIVATE vorn_state vorn_runtime_testing)

# Four screenshots combined into one feedback image, against decoding them and writing one JPEG.
pkg_check_modules(VORN_FEEDBACK_BENCH_LEPT REQUIRED IMPORTED_TARGET lept)
vorn_bench(vorn_feedback_image_bench feedback_image_bench.cpp)
target_link_libraries(vorn_feedback_image_bench PRIVATE vorn_state_status PkgConfig::VORN_FEEDBACK_BENCH_LEPT)

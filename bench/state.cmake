# The contacts store on 5,000 people: an unchanged reload against decoding alone, an index
# rebuild, and the people list's search against one recency sort.
vorn_bench(vorn_contacts_bench contacts_bench.cpp)
target_link_libraries(vorn_contacts_bench PRIVATE vorn_state vorn_runtime_testing)

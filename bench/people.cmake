# The people list: a search keystroke over 2,000 contacts against the sections alone.
if(VORN_BUILD_UI)
  vorn_bench(vorn_people_bench people_bench.cpp)
  target_link_libraries(vorn_people_bench PRIVATE vorn_ui_contacts vorn_runtime_testing Qt6::Core)
endif()

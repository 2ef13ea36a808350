# The design components: 500 kit rows scrolled and re-worded against plain text rows, and the
# relative-time wording against ICU's own date formatting.
if(VORN_BUILD_UI)
  vorn_bench(vorn_components_bench components_bench.cpp)
  target_link_libraries(vorn_components_bench PRIVATE vorn_qml_modules vorn_ui_design vorn_runtime_testing
    vorn_platform Qt6::Quick Qt6::Test)
endif()

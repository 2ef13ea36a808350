# Background services: the port-owner scan against lsof and ss.
vorn_bench(vorn_services_bench services_bench.cpp)
target_link_libraries(vorn_services_bench PRIVATE vorn_platform_linux_ports)

# The floor of idle_supervision_bench.py: an empty Qt event loop.
if(VORN_BUILD_UI)
  qt_add_executable(vorn_empty_event_loop empty_event_loop.cpp)
  target_link_libraries(vorn_empty_event_loop PRIVATE Qt6::Gui)
  vorn_warnings(vorn_empty_event_loop)
endif()

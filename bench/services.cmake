# Background services: the port-owner scan against lsof and ss.
vorn_bench(vorn_services_bench services_bench.cpp)
target_link_libraries(vorn_services_bench PRIVATE vorn_platform_linux_ports)

# Service client: the server-sent event path from bytes to delivered events, and one small GET
# through the live client beside a plain libcurl request to the same loopback server.
find_package(CURL REQUIRED)
vorn_bench(client_bench ${CMAKE_CURRENT_SOURCE_DIR}/client_bench.cpp)
target_link_libraries(client_bench PRIVATE vorn_client vorn_platform_net vorn_platform_linux_ports vorn_client_test_support vorn_test_support CURL::libcurl)
# The GET on the Qt main executor the app runs the client on.
if(TARGET vorn_ui_bridge)
  target_link_libraries(client_bench PRIVATE vorn_ui_bridge Qt6::Core)
  target_compile_definitions(client_bench PRIVATE VORN_BENCH_QT_MAIN)
endif()

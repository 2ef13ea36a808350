# HTTP transport against the loopback server: the plain libcurl floor and CurlHttpTransport.
find_package(CURL REQUIRED)
vorn_bench(transport_bench ${CMAKE_CURRENT_SOURCE_DIR}/transport_bench.cpp)
target_link_libraries(transport_bench PRIVATE vorn_platform_net vorn_test_support CURL::libcurl)

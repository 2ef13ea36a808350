# The reminder notifier's look against decoding its feed alone.
vorn_bench(vorn_notifications_bench notifications_bench.cpp)
target_link_libraries(vorn_notifications_bench PRIVATE vorn_services_notifications vorn_runtime_testing)

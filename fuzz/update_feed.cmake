# The update checker's readers of outside bytes: feed values, relayed releases, the proxy base and
# version texts.
vorn_fuzz(vorn_update_feed_fuzz update_feed_fuzz.cpp)
target_link_libraries(vorn_update_feed_fuzz PRIVATE vorn_services_update vorn_api)

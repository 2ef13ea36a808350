# The notifiers' readers of outside bytes: the reminder, booking, attention and progress feeds,
# a booking refusal, and the stored ledgers.
vorn_fuzz(vorn_notifications_fuzz notifications_fuzz.cpp)
target_link_libraries(vorn_notifications_fuzz PRIVATE vorn_services_notifications)

# One day of meetings through the calendar store's fetch and the agenda, against decoding alone.
vorn_bench(vorn_calendar_bench calendar_bench.cpp)
target_link_libraries(vorn_calendar_bench PRIVATE vorn_state_calendar vorn_surfaces_calendar vorn_runtime_testing)
# The calendar widget's day step to its frame, against a plain list of text rows.
if(VORN_BUILD_UI)
  vorn_bench(vorn_calendar_widget_bench calendar_widget_bench.cpp)
  target_link_libraries(vorn_calendar_widget_bench PRIVATE vorn_qml_modules vorn_ui_calendar vorn_runtime_testing
    Qt6::Quick Qt6::Test)
endif()
# The meeting card's first frame with 30 guests, against an empty ZoomCard 520 points wide.
if(VORN_BUILD_UI)
  vorn_bench(vorn_meeting_card_bench meeting_card_bench.cpp)
  target_link_libraries(vorn_meeting_card_bench PRIVATE vorn_qml_modules vorn_ui_calendar vorn_demo vorn_runtime_testing
    Qt6::Quick Qt6::Test)
endif()

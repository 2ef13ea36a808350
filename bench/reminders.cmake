# Reminders: the agenda pipeline over 2,000 reminders and the later choices over 50 presets,
# against copying and ordering the same reminders alone.
vorn_bench(vorn_reminders_bench reminders_bench.cpp)
target_link_libraries(vorn_reminders_bench PRIVATE vorn_surfaces_reminders)
# The reminder card's first frame against an empty ZoomCard of the same width.
if(VORN_BUILD_UI)
  vorn_bench(vorn_reminder_card_bench reminder_card_bench.cpp)
  target_link_libraries(vorn_reminder_card_bench PRIVATE vorn_qml_modules vorn_ui_reminders vorn_runtime_testing
    Qt6::Quick Qt6::Test)
endif()
# The list sheet's view model over 1,000 reminders, built and reloaded with one change, against
# the agenda rules alone.
if(VORN_BUILD_UI)
  vorn_bench(vorn_reminders_sheet_bench reminders_sheet_bench.cpp)
  target_link_libraries(vorn_reminders_sheet_bench PRIVATE vorn_ui_reminders vorn_runtime_testing)
endif()

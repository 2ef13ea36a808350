# Conversation store: one streamed delta folded into the newest of 60 long turns beside a plain
# string append, and one history load merged with pending turns beside decoding alone.
vorn_bench(conversation_bench ${CMAKE_CURRENT_SOURCE_DIR}/conversation_bench.cpp)
target_link_libraries(conversation_bench PRIVATE vorn_state_conversation vorn_test_support)
# Answer text: a 4,000-character answer with lists, links and emoji made into styled runs,
# beside the same text as one plain run (the floor).
vorn_bench(answer_text_bench ${CMAKE_CURRENT_SOURCE_DIR}/answer_text_bench.cpp)
target_link_libraries(answer_text_bench PRIVATE vorn_surfaces_conversation)
# Frames while an answer streams: 400 deltas into the newest of 60 turns against the same deltas
# into a plain Text (run under xvfb-run).
if(VORN_BUILD_UI)
  vorn_bench(vorn_conversation_frame_bench conversation_frame_bench.cpp)
  target_link_libraries(vorn_conversation_frame_bench PRIVATE vorn_bench_window_main)
  target_link_libraries(vorn_conversation_frame_bench PRIVATE vorn_qml_modules vorn_ui_conversation vorn_ui_panel_world
    vorn_demo vorn_ui_test_support Qt6::Quick Qt6::Test)
endif()

# Conversation store: one streamed delta folded into the newest of 60 long turns beside a plain
# string append, and one history load merged with pending turns beside decoding alone.
vorn_bench(conversation_bench ${CMAKE_CURRENT_SOURCE_DIR}/conversation_bench.cpp)
target_link_libraries(conversation_bench PRIVATE vorn_state_conversation vorn_test_support)
# Answer text: a 4,000-character answer with lists, links and emoji made into styled runs,
# beside the same text as one plain run (the floor).
vorn_bench(answer_text_bench ${CMAKE_CURRENT_SOURCE_DIR}/answer_text_bench.cpp)
target_link_libraries(answer_text_bench PRIVATE vorn_surfaces_conversation)

# The assistant's answer text: the inline Markdown reader and the styled runs built from it.
vorn_fuzz(vorn_answer_text_fuzz answer_text_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/src/surfaces/conversation/inline_markdown.cpp
  ${PROJECT_SOURCE_DIR}/src/surfaces/conversation/link_scanner.cpp
  ${PROJECT_SOURCE_DIR}/src/surfaces/conversation/answer_text.cpp)
target_include_directories(vorn_answer_text_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vorn_answer_text_fuzz PRIVATE vorn_surfaces_conversation ICU::uc)

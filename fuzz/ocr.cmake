# Arbitrary bytes as the picture file: decoding, orientation, classification, code detection and,
# for small pictures, text recognition. The picture reader's sources are built into the target so
# that they carry the fuzzer's coverage instrumentation; vorn_ocr_lib is linked for its
# third-party libraries (and, in a replay, for the reader itself).
if(TARGET vorn_ocr_lib)
  get_target_property(VORN_OCR_FUZZ_SOURCES vorn_ocr_lib SOURCES)
  get_target_property(VORN_OCR_FUZZ_DIR vorn_ocr_lib SOURCE_DIR)
  list(TRANSFORM VORN_OCR_FUZZ_SOURCES PREPEND ${VORN_OCR_FUZZ_DIR}/)
  vorn_fuzz(vorn_ocr_fuzz ${CMAKE_CURRENT_LIST_DIR}/ocr_fuzz.cpp ${VORN_OCR_FUZZ_SOURCES})
  target_include_directories(vorn_ocr_fuzz SYSTEM PRIVATE ${VORN_GIF_INCLUDE})
  target_link_libraries(vorn_ocr_fuzz PRIVATE vorn_ocr_lib vorn_platform_images ${VORN_GIF_LIBRARY} ${CMAKE_DL_LIBS})
endif()

# Arbitrary bytes as the picture file: decoding, orientation, classification, code detection and,
# for small pictures, text recognition. The picture reader's library carries the fuzzer's
# coverage and the sanitizers.
if(TARGET vorn_ocr_lib)
  target_compile_options(vorn_ocr_lib PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  vorn_fuzz(vorn_ocr_fuzz ${CMAKE_CURRENT_LIST_DIR}/ocr_fuzz.cpp)
  target_link_libraries(vorn_ocr_fuzz PRIVATE vorn_ocr_lib)
endif()

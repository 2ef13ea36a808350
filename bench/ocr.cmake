# Whole-process time of vorn-ocr per picture, interleaved with the tesseract and ZXingReader
# command-line tools on the same pictures.
if(TARGET vorn-ocr)
  vorn_bench(vorn_ocr_bench ${CMAKE_CURRENT_LIST_DIR}/ocr_bench.cpp)
  target_link_libraries(vorn_ocr_bench PRIVATE vorn_ocr_lib)
  target_compile_definitions(vorn_ocr_bench PRIVATE VORN_OCR_BINARY="$<TARGET_FILE:vorn-ocr>")
  add_dependencies(vorn_ocr_bench vorn-ocr)
endif()

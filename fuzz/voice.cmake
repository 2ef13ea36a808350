# The voice-note conversion's reader of outside bytes: Ogg pages, the CAF file and its decoding.
vorn_fuzz(vorn_voice_fuzz voice_fuzz.cpp ${PROJECT_SOURCE_DIR}/src/platform/voice/voice_audio.cpp)
pkg_check_modules(VORN_FUZZ_OPUS REQUIRED IMPORTED_TARGET opus)
target_include_directories(vorn_voice_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vorn_voice_fuzz PRIVATE vorn_platform_voice PkgConfig::VORN_FUZZ_OPUS)

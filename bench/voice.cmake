# Voice notes: a ten-minute note converted for playing, beside plain libopus decoding.
vorn_bench(voice_bench ${CMAKE_CURRENT_SOURCE_DIR}/voice_bench.cpp)
pkg_check_modules(VORN_BENCH_OPUS REQUIRED IMPORTED_TARGET opus)
target_link_libraries(voice_bench PRIVATE vorn_platform_voice vorn_test_voice PkgConfig::VORN_BENCH_OPUS)

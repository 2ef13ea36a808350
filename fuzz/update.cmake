# Self-update's readers of downloaded bytes: the release signature file and the ELF header. The
# readers' sources are built into each target so that they carry the fuzzer's coverage
# instrumentation; the rest comes from the libraries.
set(VORN_UPDATE_FUZZ_DIR ${PROJECT_SOURCE_DIR}/src/services/update)

vorn_fuzz(vorn_update_signature_fuzz update_fuzz.cpp ${VORN_UPDATE_FUZZ_DIR}/release_signature.cpp)
target_compile_definitions(vorn_update_signature_fuzz PRIVATE VORN_UPDATE_FUZZ_SIGNATURE=1)
target_link_libraries(vorn_update_signature_fuzz PRIVATE vorn_services_update vorn_api vorn_platform_net OpenSSL::Crypto)
target_include_directories(vorn_update_signature_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/src)

vorn_fuzz(vorn_update_elf_fuzz update_fuzz.cpp ${VORN_UPDATE_FUZZ_DIR}/staged_checks.cpp)
target_link_libraries(vorn_update_elf_fuzz PRIVATE vorn_services_update vorn_api vorn_platform)
target_include_directories(vorn_update_elf_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/src)

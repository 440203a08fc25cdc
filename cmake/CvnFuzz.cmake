# A libFuzzer target, built only in a clang fuzz build folder by a fuzz script
# (scripts/fuzz-common.sh), never in the default build.
#   cvn_fuzz_target(NAME name SOURCES ... LIBS ...)
# The target finds fuzz_folder.h, the private folder every target writes in.
function(cvn_fuzz_target)
    cmake_parse_arguments(FUZZ "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${FUZZ_NAME} ${FUZZ_SOURCES})
    target_include_directories(${FUZZ_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/platform/testsupport)
    target_compile_options(${FUZZ_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${FUZZ_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${FUZZ_NAME} PRIVATE ${FUZZ_LIBS})
endfunction()

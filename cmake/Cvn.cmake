# Helpers shared by every target of the suite.

# A deliverable shared library: hidden symbols, its own calls bound to its own
# definitions (several names are exported by two libraries with different behaviour).
function(cvn_shared_library name)
    add_library(${name} SHARED ${ARGN})
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined)
    target_compile_definitions(${name} PRIVATE CVN_BUILDING_LIBRARY)
endfunction()

# Code compiled once and linked into several libraries; its symbols stay hidden.
function(cvn_static_library name)
    add_library(${name} STATIC ${ARGN})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# A GoogleTest executable registered with CTest.
#   cvn_test(NAME name SOURCES ... LIBS ... LABELS unit|gui|slow [ENV VAR=VALUE ...])
function(cvn_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main ${CMAKE_DL_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE
        CVN_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
        CVN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        CVN_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
    if(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    # Lists must reach the test properties whole, not as extra property names.
    string(REPLACE ";" "\\;" _labels "${T_LABELS}")
    string(REPLACE ";" "\\;" _env "${T_ENV}")
    gtest_discover_tests(${T_NAME}
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${_labels}" ENVIRONMENT "${_env}")
endfunction()

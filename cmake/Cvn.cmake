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

# The unit tests run a second time in the sanitizer build: building this target
# builds them (and what they load), and nothing else.
add_custom_target(cvn_sanitized_tests)

# A GoogleTest executable registered with CTest.
#   cvn_test(NAME name SOURCES ... LIBS ... LABELS unit|gui|slow [ENV VAR=VALUE ...])
# A test labelled gui runs on a virtual display no other test uses meanwhile
# (scripts/own-display.sh), so window tests run side by side without taking each
# other's focus or input. No test may run longer than two minutes.
# Unit tests, and window tests labelled "sanitized", are also built by
# cvn_sanitized_tests and run again in the sanitizer build.
function(cvn_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    # Test code gains nothing from the optimiser's second level and compiles faster without it.
    target_compile_options(${T_NAME} PRIVATE -O1)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main ${CMAKE_DL_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE
        CVN_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
        CVN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        CVN_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
    if(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    if("unit" IN_LIST T_LABELS AND NOT "sanitized" IN_LIST T_LABELS)
        list(APPEND T_LABELS sanitized)
    endif()
    if("sanitized" IN_LIST T_LABELS)
        add_dependencies(cvn_sanitized_tests ${T_NAME})
    endif()
    # Labels and environment are set on the discovered tests by a file of our
    # own, read after the discovery's: passed through the discovery, a list of
    # several entries would arrive as separate property names.
    if("gui" IN_LIST T_LABELS)
        set_target_properties(${T_NAME} PROPERTIES
            CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/own-display.sh)
    endif()
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 TEST_LIST ${T_NAME}_TESTS)
    set(_properties "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake")
    set(_set "set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES TIMEOUT 120 LABELS [==[${T_LABELS}]==]")
    if(T_ENV)
        string(APPEND _set " ENVIRONMENT [==[${T_ENV}]==]")
    endif()
    file(WRITE "${_properties}" "if(${T_NAME}_TESTS)\n  ${_set})\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_properties}")
endfunction()

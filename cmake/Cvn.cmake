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

# The unit tests of the libraries and the platform layer run a second time in
# the sanitizer build: building this target builds them (and what they load).
add_custom_target(cvn_library_unit_tests)

# A GoogleTest executable registered with CTest.
#   cvn_test(NAME name SOURCES ... LIBS ... LABELS unit|gui|slow [ENV VAR=VALUE ...] [SERIAL])
# SERIAL: each test runs alone, for window tests that press into web pages and
# lose their presses to other windows on the shared display.
# Unit tests under libs/ and platform/ are also built by cvn_library_unit_tests
# and get the label "library".
function(cvn_test)
    cmake_parse_arguments(T "SERIAL" "NAME" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main ${CMAKE_DL_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE
        CVN_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
        CVN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        CVN_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
    if(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    file(RELATIVE_PATH _area ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if("unit" IN_LIST T_LABELS AND _area MATCHES "^(libs|platform)(/|$)")
        list(APPEND T_LABELS library)
        add_dependencies(cvn_library_unit_tests ${T_NAME})
    endif()
    # Labels and environment are set on the discovered tests by a file of our
    # own, read after the discovery's: passed through the discovery, a list of
    # several entries would arrive as separate property names.
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 TEST_LIST ${T_NAME}_TESTS)
    set(_properties "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake")
    set(_set "set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES LABELS [==[${T_LABELS}]==]")
    if(T_ENV)
        string(APPEND _set " ENVIRONMENT [==[${T_ENV}]==]")
    endif()
    if(T_SERIAL)
        string(APPEND _set " RUN_SERIAL TRUE")
    endif()
    file(WRITE "${_properties}" "if(${T_NAME}_TESTS)\n  ${_set})\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_properties}")
endfunction()

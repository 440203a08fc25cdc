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

# Test programs compile at the optimiser's first level (unoptimised in the
# sanitizer build, which is there to find faults and compiles a quarter faster
# so), position independent whether they link Qt or not (a shared precompiled
# header needs the same code model everywhere). From a precompiled header GCC 12
# no longer keeps its bounds warnings inside libstdc++, and reports false ones
# in its inlined string code.
if(CVN_SANITIZE)
    set(CVN_TEST_OPTIMISATION -O0)
else()
    set(CVN_TEST_OPTIMISATION -O1)
endif()
set(CVN_TEST_COMPILE_OPTIONS ${CVN_TEST_OPTIMISATION} -fPIC
    -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
set(CVN_TEST_DEFINITIONS
    CVN_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    CVN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CVN_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")

# The precompiled headers every test program reuses: one for all tests, one
# with the widgets for the window tests. A test may define more macros than
# these were made with, never fewer or others; Qt's test library's per-folder
# macros are dropped for that (the suite finds its test data itself).
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
#   cvn_header_target(name header [WIDGETS]): WIDGETS finds the widget headers
#   and defines no more Qt macros than every user of the header has.
function(cvn_header_target name header)
    cmake_parse_arguments(H "WIDGETS" "" "" ${ARGN})
    add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/precompiled_headers.cpp)
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/${header})
    if(H_WIDGETS)
        target_link_libraries(${name} PRIVATE Qt6::Core)
        target_include_directories(${name} SYSTEM PRIVATE
            $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    endif()
endfunction()
cvn_header_target(cvn_test_headers test_headers.h)
cvn_header_target(cvn_test_widget_headers test_widget_headers.h WIDGETS)
foreach(header test_headers test_widget_headers)
    target_compile_options(cvn_${header} PRIVATE ${CVN_TEST_COMPILE_OPTIONS})
    target_compile_definitions(cvn_${header} PRIVATE ${CVN_TEST_DEFINITIONS})
    target_link_libraries(cvn_${header} PRIVATE GTest::gtest)
endforeach()

# The libraries of windows: their files start from the widget headers parsed once.
cvn_header_target(cvn_widget_headers widget_headers.h WIDGETS)
function(cvn_use_widget_headers)
    foreach(target ${ARGN})
        target_precompile_headers(${target} REUSE_FROM cvn_widget_headers)
    endforeach()
endfunction()

# A GoogleTest executable registered with CTest.
#   cvn_test(NAME name SOURCES ... LIBS ... LABELS unit|gui|slow [ENV VAR=VALUE ...] [UNSANITIZED])
# A test labelled gui runs on a virtual display no other test uses meanwhile
# (scripts/own-display.sh), so window tests run side by side without taking each
# other's focus or input. No test may run longer than two minutes.
# Unit tests, and window tests labelled "sanitized", are also built by
# cvn_sanitized_tests and run again in the sanitizer build; UNSANITIZED keeps a
# unit test of the window libraries out of it (building those a second time,
# under the sanitizers, does not fit in the test command's time).
function(cvn_test)
    cmake_parse_arguments(T "UNSANITIZED" "NAME" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    # Test code gains nothing from the optimiser's second level and compiles faster without it.
    target_compile_options(${T_NAME} PRIVATE ${CVN_TEST_COMPILE_OPTIONS})
    # Every test file starts from headers parsed once for the whole build.
    if("gui" IN_LIST T_LABELS)
        target_precompile_headers(${T_NAME} REUSE_FROM cvn_test_widget_headers)
    else()
        target_precompile_headers(${T_NAME} REUSE_FROM cvn_test_headers)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main ${CMAKE_DL_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE ${CVN_TEST_DEFINITIONS})
    if(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    if("unit" IN_LIST T_LABELS AND NOT "sanitized" IN_LIST T_LABELS AND NOT T_UNSANITIZED)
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

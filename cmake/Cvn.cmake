# Helpers shared by every target of the suite.

# A deliverable shared library: hidden symbols, its own calls bound to its own
# definitions (several names are exported by two libraries with different behaviour).
function(cvn_shared_library name)
    add_library(${name} SHARED ${ARGN})
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined)
    target_compile_definitions(${name} PRIVATE CVN_BUILDING_LIBRARY)
endfunction()

# In the libraries' folders every function is declared before it is defined, so
# an export's definition sees its export header and the two cannot disagree (the
# programs' bindings take their types from the same header).
function(cvn_declared_functions_only)
    add_compile_options(-Werror=missing-declarations)
endfunction()

# Code compiled once and linked into several libraries; its symbols stay hidden.
function(cvn_static_library name)
    add_library(${name} STATIC ${ARGN})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# The tests run a second time in the sanitizer build: building this target
# builds them (and what they load), and nothing else.
add_custom_target(cvn_sanitized_tests)

# No test talks to a session bus, and none is started for them: without this, Qt's
# accessibility bridge starts one for each virtual display (dbus-launch) and waits
# for it, which under load held a window test for minutes.
set(CVN_TEST_ENVIRONMENT "DBUS_SESSION_BUS_ADDRESS=set:unix:path=/nonexistent/cvn-tests-have-no-session-bus")

# What every test process of the sanitizer build runs with (a caller's own
# options come after these, and so win): leaks reported, with the third-party
# allocations kept for the life of the process suppressed, each line naming its
# library; UndefinedBehaviorSanitizer's stacks printed. AddressSanitizer's dlopen
# stands between a program and its run path: the suite's libraries, opened by
# file name, are found through the library path.
set(CVN_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=string_prepend:detect_leaks=1:"
    "LSAN_OPTIONS=string_prepend:suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan-suppressions.txt:print_suppressions=0:"
    "UBSAN_OPTIONS=string_prepend:print_stacktrace=1:"
    "LD_LIBRARY_PATH=path_list_prepend:${CMAKE_BINARY_DIR}/bin")
# Qt WebEngine itself deletes an object of its own through a base of a smaller
# size when a page goes (QWebEnginePage's destructor -> WebContentsAdapter's ->
# an 88-byte object freed as 24 bytes, made and freed inside libQt6WebEngineCore),
# and AddressSanitizer has no per-library suppression for that check: it is
# turned off only for the processes that load Qt WebEngine. In those processes the
# sanitizers' record of the dynamic TLS blocks that __tls_get_addr hands out can also
# hold a block that is no longer there (seen as "DTLS 20 at 0x6e7a-0x1800007f7c"
# before "Tracer caught signal 11", about one run in ten of the warm-engine test),
# and the leak check then faults reading it: there __tls_get_addr is not followed.
set(CVN_WEB_ENGINE_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0:intercept_tls_get_addr=0")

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
# The shared data beside the sources: the dictionary's word list and the test data.
set(CVN_SHARED_DIR "${PROJECT_SOURCE_DIR}/../shared" CACHE PATH
    "The shared data folder (dictionary word list, test data)")
set(CVN_TEST_DEFINITIONS
    CVN_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    CVN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CVN_SHARED_DIR="${CVN_SHARED_DIR}")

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
#   cvn_test(NAME name SOURCES ... LIBS ... LABELS unit|gui|slow|web [ENV VAR=VALUE ...]
#            [SHARDS n])
# A program runs all its tests in one process, in order (GTEST_SHUFFLE=1 and
# GTEST_RANDOM_SEED=n in the environment shuffle them), under the watchdog of the
# shared test main, which ends it when one test runs longer than two minutes and
# names that test. SHARDS n splits a long program into n entries that run side
# by side, each with every n-th test. A test labelled gui runs on a virtual
# display no other program uses meanwhile (scripts/own-display.sh), so window
# tests run side by side without taking each other's focus or input.
# Every test is also built by cvn_sanitized_tests and run again in the sanitizer
# build (label "sanitized"). Label "web"
# marks a program whose processes load Qt WebEngine without linking it (through
# the web module or a program they start); one that links it is marked so itself.
function(cvn_test)
    cmake_parse_arguments(T "" "NAME;SHARDS" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    # Test code gains nothing from the optimiser's second level and compiles faster without it.
    target_compile_options(${T_NAME} PRIVATE ${CVN_TEST_COMPILE_OPTIONS})
    # Every test file starts from headers parsed once for the whole build.
    if("gui" IN_LIST T_LABELS)
        target_precompile_headers(${T_NAME} REUSE_FROM cvn_test_widget_headers)
    else()
        target_precompile_headers(${T_NAME} REUSE_FROM cvn_test_headers)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} cvn_test_main GTest::gtest ${CMAKE_DL_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE ${CVN_TEST_DEFINITIONS})
    if(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    if(NOT "sanitized" IN_LIST T_LABELS)
        list(APPEND T_LABELS sanitized)
    endif()
    if(NOT "web" IN_LIST T_LABELS AND ("Qt6::WebEngineWidgets" IN_LIST T_LIBS OR "Qt6::WebEngineCore" IN_LIST T_LIBS))
        list(APPEND T_LABELS web)
    endif()
    if("sanitized" IN_LIST T_LABELS)
        add_dependencies(cvn_sanitized_tests ${T_NAME})
    endif()
    set(_command $<TARGET_FILE:${T_NAME}>)
    if("gui" IN_LIST T_LABELS)
        set(_command ${PROJECT_SOURCE_DIR}/scripts/own-display.sh ${_command})
    endif()
    if(NOT T_SHARDS)
        set(T_SHARDS 1)
    endif()
    # Parallel runs start the costliest entries first: a program labelled slow (one
    # that runs a quarter minute or more under the sanitizers, longer than any shard),
    # then one long enough to be split, then the window tests, whose windows wait
    # for sound and pages.
    if("slow" IN_LIST T_LABELS)
        set(_cost 1000)
    elseif(T_SHARDS GREATER 1)
        set(_cost 100)
    elseif("gui" IN_LIST T_LABELS)
        set(_cost 10)
    else()
        set(_cost 1)
    endif()
    math(EXPR _last "${T_SHARDS} - 1")
    foreach(_index RANGE ${_last})
        set(_name ${T_NAME})
        set(_env ${T_ENV})
        if(T_SHARDS GREATER 1)
            math(EXPR _number "${_index} + 1")
            set(_name ${T_NAME}/${_number}-of-${T_SHARDS})
            list(APPEND _env GTEST_TOTAL_SHARDS=${T_SHARDS} GTEST_SHARD_INDEX=${_index})
        endif()
        add_test(NAME ${_name} COMMAND ${_command})
        # The watchdog limits each test; this only stops a program the watchdog could not.
        set_tests_properties(${_name} PROPERTIES TIMEOUT 900 LABELS "${T_LABELS}" COST ${_cost})
        if(_env)
            set_tests_properties(${_name} PROPERTIES ENVIRONMENT "${_env}")
        endif()
        set(_modify ${CVN_TEST_ENVIRONMENT})
        if(CVN_SANITIZE)
            list(APPEND _modify ${CVN_SANITIZER_ENVIRONMENT})
            if("web" IN_LIST T_LABELS)
                list(APPEND _modify ${CVN_WEB_ENGINE_SANITIZER_ENVIRONMENT})
            endif()
        endif()
        set_tests_properties(${_name} PROPERTIES ENVIRONMENT_MODIFICATION "${_modify}")
    endforeach()
endfunction()

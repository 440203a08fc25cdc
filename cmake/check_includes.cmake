# Holds every area to its README: code may include a header of another area only
# when that area's README names it. Run as
#   cmake -DSOURCE_DIR=<checkout> -P cmake/check_includes.cmake
# (the ctest entry include_rules does); it lists each include it refuses and fails.
#
# An area is a folder with a README.md; a file belongs to the nearest such folder
# above it, and areas nested in another are areas of their own. A README names
# headers in its paragraph "Use from outside: ..." (for every other area) and in
# paragraphs "Use within <folder>: ..." (for the areas inside that folder only),
# each up to the next blank line or the next "Label:" line. A name is a header
# path relative to the area ("core/files.h", "bindings/*.h", "*.h") or as it is
# included ("ui/core/globals.h"), or a folder ending with "/" for every header
# under it. Files outside every area (benchmarks, build helpers) are not checked.
#
# The layers hold too: a file includes only from its own layer and the layers
# below it, and of the two groups on the toolkit (the player windows and the
# companion programs) neither includes the other. Inside a group the areas are
# ordered as well: a folder includes only from itself and the folders of a lower
# step of its group, never from one beside it or above it; a folder of such a
# group that has no step yet may not cross to another area until it is given one.
#
# A quoted include is looked for beside the including file, then from the
# checkout's root and platform/include, then as the tail of a path in the tree,
# where the candidate nearest the including file is taken.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "check_includes: give -DSOURCE_DIR=<checkout>")
endif()
get_filename_component(root "${SOURCE_DIR}" ABSOLUTE)

# The layers, lowest first: "rank group folders...". A folder not listed has no layer.
set(layers
    "1 platform platform"
    "2 libraries libs tools"
    "3 toolkit ui"
    "4 windows player lesson userlesson exercises"
    "4 companions companions"
    "5 program shell")
# The steps inside a group, lowest first: "step folders...". A path takes the
# longest folder that starts it, so "player" holds every folder under player/
# but those named on their own: the player windows' shared parts, the main window
# and its dialogs, in whatever folders they are kept.
# The compare window's tests run it over the main window that opens it, so they
# stand a step above the player windows.
set(steps_libraries
    "1 libs/common"
    "2 libs/recording libs/sentencebook"
    "3 libs/dialogs"
    "4 tools")
set(steps_windows
    "1 player/core"
    "2 player/waveform player/panes"
    "3 player/compare"
    "4 player"
    "5 player/compare/tests"
    "6 exercises userlesson"
    "7 lesson/dialogs"
    "8 lesson"
    "9 lesson/video")
function(layer_of path rank_out group_out)
    foreach(layer IN LISTS layers)
        string(REPLACE " " ";" fields "${layer}")
        list(POP_FRONT fields rank group)
        foreach(folder IN LISTS fields)
            if(path MATCHES "^${folder}/")
                set(${rank_out} ${rank} PARENT_SCOPE)
                set(${group_out} ${group} PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endforeach()
    set(${rank_out} "" PARENT_SCOPE)
    set(${group_out} "" PARENT_SCOPE)
endfunction()

# The step of a path inside its group and the folder that gave it; "" for both
# when the group has no steps.
function(step_of path group step_out folder_out)
    set(best_step "")
    set(best_folder "")
    foreach(step IN LISTS steps_${group})
        string(REPLACE " " ";" fields "${step}")
        list(POP_FRONT fields number)
        foreach(folder IN LISTS fields)
            string(LENGTH "${folder}" length)
            string(LENGTH "${best_folder}" best_length)
            if(path MATCHES "^${folder}/" AND length GREATER best_length)
                set(best_step ${number})
                set(best_folder "${folder}")
            endif()
        endforeach()
    endforeach()
    set(${step_out} "${best_step}" PARENT_SCOPE)
    set(${folder_out} "${best_folder}" PARENT_SCOPE)
endfunction()

# The tree's sources and headers, build folders left out.
file(GLOB_RECURSE all_files RELATIVE "${root}" "${root}/*.h" "${root}/*.cpp")
list(FILTER all_files EXCLUDE REGEX "^(build[^/]*|\\.git)/")
file(GLOB_RECURSE readme_files RELATIVE "${root}" "${root}/*README.md")
list(FILTER readme_files EXCLUDE REGEX "^(build[^/]*|\\.git)/")
list(FILTER readme_files INCLUDE REGEX "(^|/)README\\.md$")
set(areas "")
foreach(readme IN LISTS readme_files)
    get_filename_component(folder "${readme}" DIRECTORY)
    if(folder)
        list(APPEND areas "${folder}")
    endif()
endforeach()

# The nearest area above a path, or "" when there is none.
function(area_of path out)
    get_filename_component(folder "${path}" DIRECTORY)
    while(folder)
        if("${folder}" IN_LIST areas)
            set(${out} "${folder}" PARENT_SCOPE)
            return()
        endif()
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()

# A README's names as regular expressions over a header's path relative to the
# area and over its path in the tree.
function(pattern_of name out)
    string(REGEX REPLACE "([.+?^$()|])" "\\\\\\1" pattern "${name}")
    string(REPLACE "*" "[^/]*" pattern "${pattern}")
    if(name MATCHES "/$")
        set(${out} "^${pattern}" PARENT_SCOPE)
    else()
        set(${out} "^${pattern}$" PARENT_SCOPE)
    endif()
endfunction()

# The names of one paragraph's text.
function(names_in text out)
    string(REGEX REPLACE "[][`,;:()\n\t]" " " text "${text}")
    string(REPLACE " " ";" words "${text}")
    set(names "")
    foreach(word IN LISTS words)
        string(REGEX REPLACE "\\.$" "" word "${word}")
        if(word MATCHES "^[A-Za-z0-9_./*-]+\\.h$" OR word MATCHES "^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*/$")
            pattern_of("${word}" pattern)
            list(APPEND names "${pattern}")
        endif()
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

foreach(area IN LISTS areas)
    file(STRINGS "${root}/${area}/README.md" lines)
    set(scope "")
    set(public_${area} "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^Use from outside[^:]*:(.*)$")
            set(scope "*")
            set(text "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^Use within ([^ :]+)[^:]*:(.*)$")
            set(text "${CMAKE_MATCH_2}")
            string(REGEX REPLACE "/$" "" scope "${CMAKE_MATCH_1}")
            list(APPEND within_scopes_${area} "${scope}")
        elseif(line MATCHES "^[ \t]*$" OR line MATCHES "^[A-Z][A-Za-z' -]*:")
            set(scope "")
            continue()
        elseif(scope)
            set(text "${line}")
        else()
            continue()
        endif()
        names_in("${text}" names)
        if(scope STREQUAL "*")
            list(APPEND public_${area} ${names})
        else()
            string(MAKE_C_IDENTIFIER "${scope}" key)
            list(APPEND within_${area}_${key} ${names})
        endif()
    endforeach()
endforeach()

# Every header by the tails of its path, for includes spelled from a folder of
# the include path.
set(headers "${all_files}")
list(FILTER headers INCLUDE REGEX "\\.h$")
foreach(header IN LISTS headers)
    set(tail "${header}")
    while(tail)
        list(APPEND "tail:${tail}" "${header}")
        if(NOT tail MATCHES "/")
            break()
        endif()
        string(REGEX REPLACE "^[^/]*/(.*)$" "\\1" tail "${tail}")  # one folder off (a bare "^" matches again after each cut)
    endwhile()
endforeach()

# How many leading folders two paths share.
function(shared_folders a b out)
    string(REPLACE "/" ";" pa "${a}")
    string(REPLACE "/" ";" pb "${b}")
    list(LENGTH pa la)
    list(LENGTH pb lb)
    set(n 0)
    while(n LESS la AND n LESS lb)
        list(GET pa ${n} x)
        list(GET pb ${n} y)
        if(NOT x STREQUAL y)
            break()
        endif()
        math(EXPR n "${n} + 1")
    endwhile()
    set(${out} ${n} PARENT_SCOPE)
endfunction()

function(resolve from spelling out)
    get_filename_component(folder "${from}" DIRECTORY)
    foreach(candidate "${folder}/${spelling}" "${spelling}" "platform/include/${spelling}")
        get_filename_component(candidate "${root}/${candidate}" ABSOLUTE)
        file(RELATIVE_PATH candidate "${root}" "${candidate}")
        if("${candidate}" IN_LIST headers)
            set(${out} "${candidate}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(best "")
    set(best_shared -1)
    foreach(candidate IN LISTS "tail:${spelling}")
        shared_folders("${from}" "${candidate}" shared)
        if(shared GREATER best_shared)
            set(best "${candidate}")
            set(best_shared ${shared})
        elseif(shared EQUAL best_shared)
            list(APPEND best "${candidate}")
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Whether from_area may include header: its own area's, or one its area names
# for everyone or for the folder from_area lies in.
function(may_include from_area header out)
    area_of("${header}" to_area)
    if(to_area STREQUAL from_area OR NOT to_area)
        set(${out} TRUE PARENT_SCOPE)
        return()
    endif()
    named("${header}" "${to_area}" "${public_${to_area}}" ok)
    foreach(scope IN LISTS within_scopes_${to_area})
        if(NOT ok AND (from_area STREQUAL scope OR from_area MATCHES "^${scope}/"))
            string(MAKE_C_IDENTIFIER "${scope}" key)
            named("${header}" "${to_area}" "${within_${to_area}_${key}}" ok)
        endif()
    endforeach()
    set(${out} ${ok} PARENT_SCOPE)
endfunction()

function(named header area patterns out)
    file(RELATIVE_PATH relative "${root}/${area}" "${root}/${header}")
    foreach(pattern IN LISTS patterns)
        if(relative MATCHES "${pattern}" OR header MATCHES "${pattern}")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

set(refused "")
set(checked 0)
foreach(file IN LISTS all_files)
    area_of("${file}" from_area)
    if(NOT from_area)
        continue()
    endif()
    file(STRINGS "${root}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" spelling "${line}")
        resolve("${file}" "${spelling}" candidates)
        if(NOT candidates)
            continue()  # a generated or system header
        endif()
        # Among headers of one spelling equally near, the include holds when one of them may be included.
        set(ok FALSE)
        set(crossing FALSE)
        foreach(header IN LISTS candidates)
            area_of("${header}" to_area)
            if(NOT to_area STREQUAL from_area AND to_area)
                set(crossing TRUE)
            endif()
            may_include("${from_area}" "${header}" allowed)
            if(allowed)
                set(ok TRUE)
            endif()
        endforeach()
        if(crossing)
            math(EXPR checked "${checked} + 1")
        endif()
        if(NOT ok)
            list(GET candidates 0 header)
            area_of("${header}" to_area)
            list(APPEND refused "${file}: \"${spelling}\" (${header}) is not named in ${to_area}/README.md")
        endif()
        list(GET candidates 0 header)
        layer_of("${file}" from_rank from_group)
        layer_of("${header}" to_rank to_group)
        if(from_rank AND to_rank AND NOT from_group STREQUAL to_group
           AND (to_rank GREATER from_rank OR to_rank EQUAL from_rank))
            list(APPEND refused "${file}: \"${spelling}\" (${header}) lies in the layer ${to_group}, which ${from_group} may not include")
        elseif(from_rank AND from_group STREQUAL to_group)
            step_of("${file}" ${from_group} from_step from_folder)
            step_of("${header}" ${to_group} to_step to_folder)
            area_of("${header}" to_area)
            if(steps_${from_group} AND (NOT from_step OR NOT to_step) AND NOT from_area STREQUAL to_area)
                list(APPEND refused "${file}: \"${spelling}\" (${header}) crosses folders of the ${from_group} group that have no step in steps_${from_group} (cmake/check_includes.cmake)")
            elseif(from_step AND to_step AND NOT from_folder STREQUAL to_folder AND NOT to_step LESS from_step)
                list(APPEND refused "${file}: \"${spelling}\" (${header}) lies in ${to_folder}/, which ${from_folder}/ may not include (not below it in the ${from_group} group)")
            endif()
        endif()
    endforeach()
endforeach()

list(LENGTH refused refused_count)
if(refused_count GREATER 0)
    list(JOIN refused "\n  " text)
    message(FATAL_ERROR "Includes that the areas' READMEs or the layers do not allow (${refused_count}):\n  ${text}")
endif()
message(STATUS "Include rules hold: ${checked} includes across areas, each named by its area's README and within the layers and their order")

# The include rules of the tree, stated once: the "May include" column of the
# README's tree map. Each row names its folders in the first column; in the
# third, what is written in backticks is the rule and the rest is said for
# the reader:
#
#   `game/sim/`               any header under that folder of the tree
#   `platform/platform.h`     that header of the tree
#   `kd_icon32.h`             a header the build makes, included by that name
#   `<GL/gl.h>`, `<SDL2/*>`   a system header, or any under a system folder
#   `X` in `name.cpp`         X for that one file of the row only
#   anything                  (the whole cell) no rule at all
#
# Every folder may include its own headers (those of its row, named from the
# top of the tree) and the C++ standard library. A file is held to the row of
# the deepest folder that holds it; a file in no row's folder breaks the map.
#
# C and C++ files (.h, .hpp, .inl, .c, .cpp, and the resource scripts .rc)
# are read for #include. JavaScript files (.js, .mjs) are read for require()
# and import of a string: a path beginning with ./ or ../ is a file of the
# tree, named relative to the script (".js" may be left off), and is held
# to the same rules as a header; node's own modules ("fs", "node:test") are
# the scripts' standard library; any other name is a package, allowed where
# the row names it as `<name>`.
#
# Used three ways:
#   include(cmake/include_rules.cmake) in the build, where
#       kd_give_include_root(<target> <folder>) compiles a library against an
#       include root that holds only what its row allows of the tree;
#   cmake -DKD_SOURCE_DIR=<tree> -P include_rules.cmake
#       fails, naming each file and line, when an include breaks its row;
#   cmake -DSELF_TEST=ON -DWORK_DIR=<an empty folder> -P include_rules.cmake
#       runs the check on a table of good and bad includes and fails when it
#       lets a bad one through or refuses a good one.
cmake_minimum_required(VERSION 3.25)

set(kd_standard_headers
  algorithm any array atomic bitset cassert cctype cerrno cfenv cfloat charconv chrono
  cinttypes climits clocale cmath codecvt complex condition_variable csetjmp csignal
  cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque
  exception execution filesystem forward_list fstream functional future
  initializer_list iomanip ios iosfwd iostream istream iterator limits list locale map
  memory memory_resource mutex new numeric optional ostream queue random ratio regex
  scoped_allocator set shared_mutex sstream stack stdexcept streambuf string
  string_view system_error thread tuple type_traits typeindex typeinfo unordered_map
  unordered_set utility valarray variant vector)

# Node's own modules: the scripts' standard library.
set(kd_node_modules
  assert async_hooks buffer child_process cluster console constants crypto dgram dns events
  fs http http2 https inspector module net os path perf_hooks process querystring readline
  repl stream string_decoder timers tls tty url util v8 vm worker_threads zlib)

# A file's text as a list of its lines. Semicolons and square brackets would
# split or join CMake list items, so they become blanks first.
function(kd_text_lines path out)
  file(READ ${path} text)
  string(REPLACE ";" " " text "${text}")
  string(REPLACE "[" " " text "${text}")
  string(REPLACE "]" " " text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A system pattern of the map as a regular expression.
function(kd_system_pattern_regex pattern out)
  string(REGEX REPLACE "([.+?^$()])" "\\\\\\1" regex "${pattern}")
  string(REPLACE "*" ".*" regex "${regex}")
  set(${out} "^${regex}$" PARENT_SCOPE)
endfunction()

# Reads the tree map of <readme> into KD_RULE_ROWS (one number per row) and,
# per row n: KD_RULE_<n>_FOLDERS, KD_RULE_<n>_ANYTHING, KD_RULE_<n>_ITEMS
# ("kind|pattern|file": kind tree, folder, made or system; file empty or the
# one file the item is for). Fails on a row it cannot read.
macro(kd_read_include_rules readme)
  kd_text_lines(${readme} kd_readme_lines)
  set(KD_RULE_ROWS "")
  set(kd_in_table FALSE)
  set(kd_row 0)
  foreach(kd_line IN LISTS kd_readme_lines)
    if(kd_line MATCHES "^\\| Folder \\| What it holds \\| May include \\|")
      set(kd_in_table TRUE)
      continue()
    endif()
    if(NOT kd_in_table OR kd_line MATCHES "^\\|[-|]+\\|$")
      continue()
    endif()
    if(NOT kd_line MATCHES "^\\|")
      break()
    endif()
    if(NOT kd_line MATCHES "^\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|$")
      message(FATAL_ERROR "${readme}: a row of the tree map without three cells:\n  ${kd_line}")
    endif()
    set(kd_folders_cell "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_3}" kd_rule_cell)
    kd_parse_rule_row(${kd_row} "${kd_folders_cell}" "${kd_rule_cell}")
    list(APPEND KD_RULE_ROWS ${kd_row})
    math(EXPR kd_row "${kd_row} + 1")
  endforeach()
  if(NOT KD_RULE_ROWS)
    message(FATAL_ERROR "${readme}: no tree map (a table headed | Folder | What it holds | May include |)")
  endif()
endmacro()

macro(kd_parse_rule_row row folders_cell rule_cell)
  string(REGEX MATCHALL "`[^`]+`" kd_names "${folders_cell}")
  set(KD_RULE_${row}_FOLDERS "")
  foreach(kd_name IN LISTS kd_names)
    string(REGEX REPLACE "^`(.*)/`$" "\\1" kd_folder "${kd_name}")
    if(kd_folder STREQUAL kd_name)
      message(FATAL_ERROR "README tree map: ${kd_name} is not a folder (it must end with /)")
    endif()
    list(APPEND KD_RULE_${row}_FOLDERS "${kd_folder}")
  endforeach()
  if(NOT KD_RULE_${row}_FOLDERS)
    message(FATAL_ERROR "README tree map: a row names no folder: ${folders_cell}")
  endif()
  set(KD_RULE_${row}_ANYTHING FALSE)
  if("${rule_cell}" STREQUAL "anything")
    set(KD_RULE_${row}_ANYTHING TRUE)
  endif()
  set(KD_RULE_${row}_ITEMS "")
  set(kd_rest "${rule_cell}")
  # "`X` in `file`": X for that file only.
  string(REGEX MATCHALL "`[^`]+` in `[^`]+`" kd_scoped "${kd_rest}")
  foreach(kd_pair IN LISTS kd_scoped)
    string(REGEX MATCH "^`([^`]+)` in `([^`]+)`$" kd_ignored "${kd_pair}")
    kd_rule_item("${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" kd_item)
    list(APPEND KD_RULE_${row}_ITEMS "${kd_item}")
    string(REPLACE "${kd_pair}" "" kd_rest "${kd_rest}")
  endforeach()
  string(REGEX MATCHALL "`[^`]+`" kd_names "${kd_rest}")
  foreach(kd_name IN LISTS kd_names)
    string(REGEX REPLACE "^`(.*)`$" "\\1" kd_name "${kd_name}")
    kd_rule_item("${kd_name}" "" kd_item)
    list(APPEND KD_RULE_${row}_ITEMS "${kd_item}")
  endforeach()
endmacro()

function(kd_rule_item name file out)
  if(name MATCHES "^<(.+)>$")
    set(item "system|${CMAKE_MATCH_1}|${file}")
  elseif(name MATCHES "^(.+)/$")
    set(item "folder|${CMAKE_MATCH_1}|${file}")
  elseif(name MATCHES "/")
    set(item "tree|${name}|${file}")
  else()
    set(item "made|${name}|${file}")
  endif()
  set(${out} "${item}" PARENT_SCOPE)
endfunction()

# The row that holds <path> (a file or folder of the tree): the one whose
# folder is the deepest above it; -1 for none.
function(kd_row_of path out)
  set(best -1)
  set(best_length -1)
  foreach(row IN LISTS KD_RULE_ROWS)
    foreach(folder IN LISTS KD_RULE_${row}_FOLDERS)
      string(LENGTH "${folder}" length)
      string(FIND "${path}/" "${folder}/" at)
      if(at EQUAL 0 AND length GREATER best_length)
        set(best ${row})
        set(best_length ${length})
      endif()
    endforeach()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# Whether an item of <row> allows <kind> (tree, made or system) <name> in the
# file named <file_name>.
function(kd_row_allows row kind name file_name out)
  set(allowed FALSE)
  foreach(item IN LISTS KD_RULE_${row}_ITEMS)
    string(REPLACE "|" ";" parts "${item}")
    list(GET parts 0 item_kind)
    list(GET parts 1 pattern)
    list(LENGTH parts count)
    set(only "")
    if(count GREATER 2)
      list(GET parts 2 only)
    endif()
    if(only AND NOT only STREQUAL file_name)
      continue()
    endif()
    if(kind STREQUAL "tree")
      string(FIND "${name}" "${pattern}/" at)
      if((item_kind STREQUAL "tree" AND name STREQUAL pattern) OR (item_kind STREQUAL "folder" AND at EQUAL 0))
        set(allowed TRUE)
      endif()
    elseif(kind STREQUAL "made" AND item_kind STREQUAL "made" AND name STREQUAL pattern)
      set(allowed TRUE)
    elseif(kind STREQUAL "system" AND item_kind STREQUAL "system")
      kd_system_pattern_regex("${pattern}" regex)
      if(name MATCHES "${regex}")
        set(allowed TRUE)
      endif()
    endif()
  endforeach()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# Whether a file of <row> named <file_name> may use <target>, a file of the
# tree: one of its own row's, or one the row allows.
function(kd_tree_file_allowed row target file_name out)
  kd_row_of("${target}" target_row)
  if(target_row EQUAL row)
    set(${out} TRUE PARENT_SCOPE)
  else()
    kd_row_allows(${row} tree "${target}" "${file_name}" allowed)
    set(${out} ${allowed} PARENT_SCOPE)
  endif()
endfunction()

# Appends to <faults> every include of <tree>/<path> that its row forbids.
function(kd_file_include_faults tree path faults_var)
  set(found "${${faults_var}}")
  kd_row_of("${path}" row)
  if(row EQUAL -1)
    list(APPEND found "${path}: in no folder of the README's tree map")
    set(${faults_var} "${found}" PARENT_SCOPE)
    return()
  endif()
  if(KD_RULE_${row}_ANYTHING)
    return()
  endif()
  get_filename_component(file_name "${path}" NAME)
  kd_text_lines(${tree}/${path} lines)
  if(path MATCHES "\\.m?js$")
    kd_script_faults(${tree} "${path}" ${row} "${file_name}" "${lines}" found)
    set(${faults_var} "${found}" PARENT_SCOPE)
    return()
  endif()
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include")
      continue()
    endif()
    set(ok FALSE)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"[ \t]*(//.*)?$")
      set(name "${CMAKE_MATCH_1}")
      if(name MATCHES "(^|/)\\.\\.?/|^/")
        set(ok FALSE)
      elseif(EXISTS ${tree}/${name} AND NOT IS_DIRECTORY ${tree}/${name})
        kd_tree_file_allowed(${row} "${name}" "${file_name}" ok)
      else()
        kd_row_allows(${row} made "${name}" "${file_name}" ok)
      endif()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>[ \t]*(//.*)?$")
      set(name "${CMAKE_MATCH_1}")
      if(name IN_LIST kd_standard_headers)
        set(ok TRUE)
      else()
        kd_row_allows(${row} system "${name}" "${file_name}" ok)
      endif()
    endif()
    if(NOT ok)
      string(STRIP "${line}" shown)
      list(APPEND found "${path}:${number}: ${shown}")
    endif()
  endforeach()
  set(${faults_var} "${found}" PARENT_SCOPE)
endfunction()

# The names a line of a script requires or imports: require("x"),
# import ... from "x", import "x" and import("x").
function(kd_script_names line out)
  set(q "['\"`]")
  set(names "")
  foreach(pattern "require[ \t]*\\([ \t]*${q}([^'\"`]+)${q}[ \t]*\\)"
                  "import[ \t]*\\([ \t]*${q}([^'\"`]+)${q}[ \t]*\\)"
                  "^[ \t]*import[ \t].*[ \t}]from[ \t]*${q}([^'\"`]+)${q}"
                  "^[ \t]*import[ \t]*${q}([^'\"`]+)${q}"
                  "^[ \t]*export[ \t].*[ \t}]from[ \t]*${q}([^'\"`]+)${q}")
    string(REGEX MATCHALL "${pattern}" calls "${line}")
    foreach(call IN LISTS calls)
      string(REGEX MATCH "${pattern}" ignored "${call}")
      list(APPEND names "${CMAKE_MATCH_1}")
    endforeach()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Whether the script <path> of <row> may require <name>.
function(kd_script_allows tree path row file_name name out)
  set(ok FALSE)
  if(name MATCHES "^\\.\\.?/")
    get_filename_component(folder "${path}" DIRECTORY)
    cmake_path(SET target NORMALIZE "${folder}/${name}")
    if(NOT EXISTS ${tree}/${target} AND EXISTS ${tree}/${target}.js)
      set(target "${target}.js")
    endif()
    if(NOT target MATCHES "^\\.\\./" AND NOT target STREQUAL ".." AND EXISTS ${tree}/${target}
       AND NOT IS_DIRECTORY ${tree}/${target})
      kd_tree_file_allowed(${row} "${target}" "${file_name}" ok)
    endif()
  elseif(name MATCHES "^node:")
    set(ok TRUE)
  elseif(NOT name MATCHES "^/")
    string(REGEX REPLACE "/.*$" "" module "${name}")
    if(module IN_LIST kd_node_modules)
      set(ok TRUE)
    else()
      kd_row_allows(${row} system "${name}" "${file_name}" ok)
    endif()
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

# Appends to <found> every name a script requires that its row forbids.
function(kd_script_faults tree path row file_name lines found_var)
  set(found "${${found_var}}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "require|import|export")
      continue()
    endif()
    kd_script_names("${line}" names)
    foreach(name IN LISTS names)
      kd_script_allows(${tree} "${path}" ${row} "${file_name}" "${name}" ok)
      if(NOT ok)
        string(STRIP "${line}" shown)
        list(APPEND found "${path}:${number}: ${shown}")
      endif()
    endforeach()
  endforeach()
  set(${found_var} "${found}" PARENT_SCOPE)
endfunction()

# Sets <out> to every include of the tree's sources that breaks its row. The
# build folders (build*) and the tests' node_modules are not the tree.
function(kd_tree_include_faults tree out)
  file(GLOB tops RELATIVE ${tree} ${tree}/*)
  set(paths "")
  foreach(top IN LISTS tops)
    if(top MATCHES "^build|^\\." OR NOT IS_DIRECTORY ${tree}/${top})
      continue()
    endif()
    file(GLOB_RECURSE found RELATIVE ${tree} ${tree}/${top}/*.h ${tree}/${top}/*.hpp
         ${tree}/${top}/*.inl ${tree}/${top}/*.cpp ${tree}/${top}/*.c ${tree}/${top}/*.rc
         ${tree}/${top}/*.js ${tree}/${top}/*.mjs)
    list(APPEND paths ${found})
  endforeach()
  file(GLOB found RELATIVE ${tree} ${tree}/*.h ${tree}/*.hpp ${tree}/*.inl ${tree}/*.cpp ${tree}/*.c
       ${tree}/*.js ${tree}/*.mjs)
  list(APPEND paths ${found})
  set(tree_faults "")
  foreach(path IN LISTS paths)
    if(path MATCHES "(^|/)node_modules/")
      continue()
    endif()
    kd_file_include_faults(${tree} "${path}" tree_faults)
  endforeach()
  set(${out} "${tree_faults}" PARENT_SCOPE)
endfunction()

# The build's side: <target> is compiled against an include root that holds
# its row's own folders and the headers and folders of the tree its row
# allows (a header allowed for one file only is there for the whole library),
# and hands its users a root of its own folders alone. Its other include
# folders (generated headers, system libraries) stay as they are.
function(kd_give_include_root target folder)
  kd_read_include_rules(${PROJECT_SOURCE_DIR}/README.md)
  # A change of the map configures the build again, and the roots with it.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
  kd_row_of("${folder}" row)
  if(row EQUAL -1)
    message(FATAL_ERROR "kd_give_include_root: ${folder} is in no row of the README's tree map")
  endif()
  set(base ${CMAKE_BINARY_DIR}/include_roots/${target})
  file(REMOVE_RECURSE ${base})
  set(paths ${KD_RULE_${row}_FOLDERS})
  foreach(item IN LISTS KD_RULE_${row}_ITEMS)
    string(REPLACE "|" ";" parts "${item}")
    list(GET parts 0 kind)
    list(GET parts 1 pattern)
    if(kind STREQUAL "folder" OR kind STREQUAL "tree")
      list(APPEND paths "${pattern}")
    endif()
  endforeach()
  kd_link_tree_paths(${base}/uses "${paths}")
  kd_link_tree_paths(${base}/gives "${KD_RULE_${row}_FOLDERS}")
  get_target_property(dirs ${target} INCLUDE_DIRECTORIES)
  if(NOT dirs)
    set(dirs "")
  endif()
  list(REMOVE_ITEM dirs ${PROJECT_SOURCE_DIR})
  set_property(TARGET ${target} PROPERTY INCLUDE_DIRECTORIES ${base}/uses ${dirs})
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${base}/gives)
endfunction()

# Links each path of the tree into <root> under its own name, skipping any
# path that a folder already linked holds.
function(kd_link_tree_paths root paths)
  list(REMOVE_DUPLICATES paths)
  list(SORT paths)
  set(linked "")
  foreach(path IN LISTS paths)
    set(covered FALSE)
    foreach(done IN LISTS linked)
      string(FIND "${path}/" "${done}/" at)
      if(at EQUAL 0)
        set(covered TRUE)
      endif()
    endforeach()
    if(covered)
      continue()
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    list(APPEND linked "${path}")
  endforeach()
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE OR NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  return()
endif()

if(SELF_TEST)
  # A small tree map and tree; each row of the table: whether the line is
  # allowed, the file it is written in, then the line.
  file(REMOVE_RECURSE ${WORK_DIR})
  file(WRITE ${WORK_DIR}/README.md
"# A tree

| Folder | What it holds | May include |
|---|---|---|
| `game/sim/` | the rules | nothing else |
| `game/render/` | drawing | `game/sim/`, OpenGL (`<GL/gl.h>`) |
| `game/shell/` | the game | every `game/` folder, `platform/platform.h`, `<GL/*>` |
| `platform/` | the layer | the standard library |
| `platform/sdl2/` | a backend | `platform/platform.h`, `<SDL2/*>`; `game/shell/start_up.h` in `main.cpp` |
| `launcher/fltk/` | the dialog | `launcher/`, `<FL/*>`, the icon `kd_icon32.h` |
| `site/` | the pages | `game/sim/rules.js`, `<some-package>` |
| `tests/` | tests | anything |
")
  foreach(header game/sim/bottle.h game/render/mesh.h game/shell/start_up.h platform/platform.h
                 platform/sdl2/keys.h launcher/texts.h launcher/fltk/form.h tests/fixture.h)
    file(WRITE ${WORK_DIR}/${header} "#pragma once\n")
  endforeach()
  foreach(script game/sim/rules.js game/render/draw.js site/page.js outside.js)
    file(WRITE ${WORK_DIR}/${script} "'use strict'\n")
  endforeach()
  set(rows
    "1|game/sim/probe.cpp|#include \"game/sim/bottle.h\""
    "1|game/sim/probe.cpp|#include <cstdint>"
    "1|game/sim/probe.cpp|  #  include <vector>  // a comment"
    "0|game/sim/probe.cpp|#include \"game/shell/start_up.h\""
    "0|game/sim/probe.cpp|#include \"platform/platform.h\""
    "0|game/sim/probe.cpp|#include \"game/render/mesh.h\""
    "0|game/sim/probe.cpp|#include <GL/gl.h>"
    "0|game/sim/probe.cpp|#include <SDL2/SDL.h>"
    "0|game/sim/probe.cpp|#include <windows.h>"
    "0|game/sim/probe.cpp|#include <stdio.h>"
    "0|game/sim/probe.cpp|#include \"bottle.h\""
    "0|game/sim/probe.cpp|#include \"../shell/start_up.h\""
    "0|game/sim/probe.cpp|#include \"game/sim/no_such_file.h\""
    "0|game/sim/probe.cpp|#include \"game/sim/../shell/start_up.h\""
    "0|game/sim/probe.cpp|#include <cstdint> extra"
    "0|game/sim/probe.cpp|#include KD_HEADER"
    "1|game/render/probe.cpp|#include \"game/sim/bottle.h\""
    "1|game/render/probe.cpp|#include <GL/gl.h>"
    "0|game/render/probe.cpp|#include <GL/glu.h>"
    "0|game/render/probe.cpp|#include \"game/shell/start_up.h\""
    "1|game/shell/probe.cpp|#include \"game/render/mesh.h\""
    "1|game/shell/probe.cpp|#include <GL/glu.h>"
    "1|game/shell/probe.cpp|#include \"platform/platform.h\""
    "0|game/shell/probe.cpp|#include \"platform/sdl2/keys.h\""
    "1|platform/probe.cpp|#include \"platform/platform.h\""
    "1|platform/sdl2/probe.cpp|#include \"platform/sdl2/keys.h\""
    "1|platform/sdl2/probe.cpp|#include <SDL2/SDL_mixer.h>"
    "0|platform/sdl2/probe.cpp|#include \"game/shell/start_up.h\""
    "1|platform/sdl2/main.cpp|#include \"game/shell/start_up.h\""
    "0|platform/probe.cpp|#include \"platform/sdl2/keys.h\""
    "0|platform/probe.cpp|#include <SDL2/SDL.h>"
    "1|launcher/fltk/probe.cpp|#include \"launcher/texts.h\""
    "1|launcher/fltk/probe.cpp|#include \"kd_icon32.h\""
    "1|launcher/fltk/probe.cpp|#include <FL/Fl.H>"
    "0|launcher/fltk/probe.cpp|#include \"kd_icon64.h\""
    "1|tests/probe.cpp|#include \"fixture.h\""
    "1|tests/probe.cpp|#include <windows.h>"
    "0|docs/probe.cpp|#include <cstdint>"
    # Headers by their other endings, under the same rules.
    "1|game/sim/probe.hpp|#include \"game/sim/bottle.h\""
    "0|game/sim/probe.hpp|#include \"game/shell/start_up.h\""
    "0|game/sim/probe.inl|#include <GL/gl.h>"
    # Scripts: files of the tree named relative to the script, node's own
    # modules, packages the row names.
    "1|game/sim/probe.js|const rules = require('./rules.js')"
    "1|game/sim/probe.js|const rules = require(\"./rules\")"
    "0|game/sim/probe.js|const draw = require('../render/draw.js')"
    "1|game/render/probe.js|import { rules } from '../sim/rules.js'"
    "0|game/render/probe.mjs|import { start } from '../../site/page.js'"
    "1|platform/probe.js|const fs = require('fs'), test = require('node:test')"
    "1|platform/probe.js|const read = require('fs/promises').readFile"
    "0|platform/probe.js|const p = require('some-package')"
    "1|site/probe.js|const rules = require('../game/sim/rules.js')"
    "1|site/probe.js|const p = require('some-package')"
    "0|site/probe.js|const p = require('other-package')"
    "0|site/probe.js|const draw = require('../game/render/draw.js')"
    "0|site/probe.js|import '../game/render/draw.js'"
    "0|site/probe.js|const draw = await import('../game/render/draw.js')"
    "0|site/probe.js|export { draw } from '../game/render/draw.js'"
    "0|site/probe.js|const fs = require('fs'), draw = require('../game/render/draw.js')"
    "0|site/probe.js|const outside = require('../../outside.js')"
    "0|site/probe.js|const missing = require('./no_such_page.js')"
    "0|site/probe.js|const passwords = require('/etc/passwd')"
    "1|site/probe.js|// requires nothing: import the pictures first")
  kd_read_include_rules(${WORK_DIR}/README.md)
  set(wrong "")
  foreach(row ${rows})
    string(REPLACE "|" ";" parts "${row}")
    list(GET parts 0 allowed)
    list(GET parts 1 path)
    list(GET parts 2 line)
    file(WRITE ${WORK_DIR}/${path} "// probe\n${line}\nint probe;\n")
    set(probe_faults "")
    kd_file_include_faults(${WORK_DIR} "${path}" probe_faults)
    file(REMOVE ${WORK_DIR}/${path})
    list(LENGTH probe_faults count)
    if(allowed AND count GREATER 0)
      list(APPEND wrong "${path}: refused a good include: ${line}")
    elseif(NOT allowed AND NOT count EQUAL 1)
      list(APPEND wrong "${path}: let a bad include through: ${line}")
    endif()
  endforeach()
  if(wrong)
    list(JOIN wrong "\n  " text)
    message(FATAL_ERROR "The include check is wrong:\n  ${text}")
  endif()
  return()
endif()

kd_read_include_rules(${KD_SOURCE_DIR}/README.md)
kd_tree_include_faults(${KD_SOURCE_DIR} faults)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that break the README's tree map (its \"May include\" column):\n  ${text}")
endif()

# game/sim includes nothing but its own headers and the standard library:
# every #include of every file in the folder must name a file of game/sim as
# "game/sim/<name>", or a header of the C++ standard library as <name>.
#
#   cmake -DSIM_DIR=<the game/sim folder> -P sim_includes.cmake
#       fails, naming each file and line, when an include breaks the rule;
#   cmake -DSELF_TEST=ON -DWORK_DIR=<an empty folder> -P sim_includes.cmake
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

# Sets ${out} to the list of "file:line: include" that break the rule in dir.
function(kd_sim_include_faults dir out)
  set(faults "")
  file(GLOB files ${dir}/*)
  foreach(path ${files})
    get_filename_component(name ${path} NAME)
    if(IS_DIRECTORY ${path} OR name STREQUAL "CMakeLists.txt")
      continue()
    endif()
    file(STRINGS ${path} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include")
        continue()
      endif()
      set(ok FALSE)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"game/sim/([A-Za-z0-9_.]+)\"[ \t]*(//.*)?$")
        if(EXISTS ${dir}/${CMAKE_MATCH_1})
          set(ok TRUE)
        endif()
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([a-z_]+)>[ \t]*(//.*)?$")
        if(CMAKE_MATCH_1 IN_LIST kd_standard_headers)
          set(ok TRUE)
        endif()
      endif()
      if(NOT ok)
        list(APPEND faults "${name}:${number}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

if(SELF_TEST)
  # Each row: whether the line is allowed, then the line.
  set(rows
    "1|#include \"game/sim/bottle.h\""
    "1|#include <cstdint>"
    "1|  #  include <vector>  // a comment"
    "0|#include \"game/shell/game_app.h\""
    "0|#include \"platform/platform.h\""
    "0|#include \"game/assets/texture.h\""
    "0|#include \"game/render/mesh_drawer.h\""
    "0|#include <GL/gl.h>"
    "0|#include <SDL2/SDL.h>"
    "0|#include <windows.h>"
    "0|#include \"bottle.h\""
    "0|#include \"../shell/lap_timer.h\""
    "0|#include \"game/sim/no_such_file.h\""
    "0|#include \"game/sim/../shell/lap_timer.h\""
    "0|#include <cstdint> extra")
  set(wrong "")
  foreach(row ${rows})
    string(FIND "${row}" "|" bar)
    string(SUBSTRING "${row}" 0 ${bar} allowed)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${row}" ${start} -1 line)
    file(REMOVE_RECURSE ${WORK_DIR}/sim)
    file(WRITE ${WORK_DIR}/sim/bottle.h "#pragma once\n")
    file(WRITE ${WORK_DIR}/sim/probe.cpp "// probe\n${line}\nint probe;\n")
    kd_sim_include_faults(${WORK_DIR}/sim faults)
    list(LENGTH faults count)
    if(allowed AND count GREATER 0)
      list(APPEND wrong "refused a good include: ${line}")
    elseif(NOT allowed AND NOT count EQUAL 1)
      list(APPEND wrong "let a bad include through: ${line}")
    endif()
  endforeach()
  if(wrong)
    list(JOIN wrong "\n  " text)
    message(FATAL_ERROR "The include check is wrong:\n  ${text}")
  endif()
  return()
endif()

kd_sim_include_faults(${SIM_DIR} faults)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "game/sim may include only its own headers and the standard library:\n  ${text}")
endif()

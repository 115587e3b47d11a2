# Writes the numbers a C++ header shares with the page's JavaScript as a
# script of `var` lines, so each number is written once, in the header:
#
#   cmake -DOUTPUT=<file.js> -DHEADERS=<a.h;b.h> -P js_constants.cmake
#
# A number is a line `constexpr <type> kName = <value>;` or an enumerator
# `kName = <value>,` with its value written out: decimal or hexadecimal
# numbers (a `u` suffix is dropped), names of numbers before it, blanks,
# parentheses and + - * << >>. Any other value stops the build, naming the
# header and the line, so a number the scripts read cannot go missing
# unseen. Enumerators without a value are not numbers here.
cmake_minimum_required(VERSION 3.25)

if(NOT OUTPUT OR NOT HEADERS)
  message(FATAL_ERROR "js_constants.cmake: give -DOUTPUT=<file.js> -DHEADERS=<headers>")
endif()

set(sources "")
foreach(header ${HEADERS})
  get_filename_component(source ${header} NAME)
  list(APPEND sources ${source})
endforeach()
list(JOIN sources ", " sources)
set(text "// Made by the build from ${sources}: do not edit.\n")
set(names "")
foreach(header ${HEADERS})
  if(NOT EXISTS ${header})
    message(FATAL_ERROR "js_constants.cmake: no header ${header}")
  endif()
  file(STRINGS ${header} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*(constexpr[ \t]+[A-Za-z0-9_:]+[ \t]+)?(k[A-Z][A-Za-z0-9_]*)[ \t]*=[ \t]*([^;,]*)[;,]")
      continue()
    endif()
    set(name ${CMAKE_MATCH_2})
    string(STRIP "${CMAKE_MATCH_3}" value)
    string(REGEX REPLACE "([0-9a-fA-F])[uU]([^A-Za-z0-9_]|$)" "\\1\\2" value "${value}")
    # Only numbers, operators and the names already written may remain.
    string(REGEX REPLACE "k[A-Z][A-Za-z0-9_]*|0[xX][0-9a-fA-F]+|[0-9]+|<<|>>|[-+*() \t]" "" rest "${value}")
    string(REGEX MATCHALL "k[A-Z][A-Za-z0-9_]*" used "${value}")
    set(unknown "")
    foreach(u ${used})
      if(NOT u IN_LIST names)
        list(APPEND unknown ${u})
      endif()
    endforeach()
    if(NOT rest STREQUAL "" OR unknown OR value STREQUAL "")
      message(FATAL_ERROR "${header}:${number}: ${name} = ${value}: not a number the scripts can share")
    endif()
    list(APPEND names ${name})
    string(APPEND text "var ${name} = ${value};\n")
  endforeach()
endforeach()

# Rewritten only when it changes, so what links it is not linked again.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${text}")

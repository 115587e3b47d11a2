# The generator of the scripts' numbers (cmake/js_constants.cmake) on small
# headers: what it writes of a good one, and that it refuses a value the
# scripts could not share, naming the header's line.
#   cmake -DKD_SOURCE_DIR=<tree> -DWORK_DIR=<empty folder> -P js_constants_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(generate header_text out_result out_text out_error)
  file(WRITE ${WORK_DIR}/shared.h "${header_text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${WORK_DIR}/shared.js -DHEADERS=${WORK_DIR}/shared.h
                          -P ${KD_SOURCE_DIR}/cmake/js_constants.cmake
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  set(text "")
  if(EXISTS ${WORK_DIR}/shared.js)
    file(READ ${WORK_DIR}/shared.js text)
    file(REMOVE ${WORK_DIR}/shared.js)
  endif()
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
  set(${out_error} "${error}" PARENT_SCOPE)
endfunction()

set(failures 0)
generate("constexpr int kCount = 8;
enum Bits : uint32_t {
    kFirst = 1u << 0,  // a comment, after the value
    kSecond = 1u << 1,
    kNoValue,
};
constexpr int32_t kHex = 0x2A;
constexpr int kTwice = 2 * kCount;
int notShared = 3;
" result text error)
set(expected "// Made by the build from shared.h: do not edit.
var kCount = 8;
var kFirst = 1 << 0;
var kSecond = 1 << 1;
var kHex = 0x2A;
var kTwice = 2 * kCount;
")
if(NOT result EQUAL 0 OR NOT text STREQUAL expected)
  message(SEND_ERROR "a good header gave ${result}:\n${text}\nnot\n${expected}\n${error}")
  math(EXPR failures "${failures} + 1")
endif()

# Each a line without its semicolon, and the name the refusal must give.
foreach(bad "constexpr int kSize = sizeof(int)|kSize"
            "constexpr int kLater = kUnknown + 1|kLater"
            "constexpr float kHalf = 0.5f|kHalf"
            "constexpr int kEmpty = |kEmpty"
            "    kBoth = kFirst | kSecond|kBoth")
  string(FIND "${bad}" "|" cut REVERSE)
  string(SUBSTRING "${bad}" 0 ${cut} line)
  math(EXPR cut "${cut} + 1")
  string(SUBSTRING "${bad}" ${cut} -1 name)
  generate("${line};\n" result text error)
  # (CMake wraps a long message, so a blank between the line and the name
  # may be a line break.)
  if(result EQUAL 0 OR NOT error MATCHES "shared.h:1:[ \t\r\n]+${name}")
    message(SEND_ERROR "${line} was not refused by name: ${result} ${error}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} cases failed")
endif()

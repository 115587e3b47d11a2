# kd_add_golden_fall_check(): kd_golden_fall_check, the golden falls' check
# program (golden_fall_check.cpp), made the same way by every build that runs
# it: the native build (tests/sim), the Windows build (tests/windows, run
# under Wine) and the browser build (cmake/web.cmake, run under node). It is
# the world, the sound choice and the replay tool's work, compiled with the
# build's own compiler and C library; KD_GOLDEN_DIR is the files' folder.
set(KD_GOLDEN_DIR ${CMAKE_CURRENT_LIST_DIR}/golden)
set(kd_golden_check_dir ${CMAKE_CURRENT_LIST_DIR})

function(kd_add_golden_fall_check)
  # The kept falls are read through zlib, or node's zlib in the browser build.
  if(EMSCRIPTEN)
    set(kd_kept_fall_reader ${kd_golden_check_dir}/kept_fall_read_node.cpp)
  else()
    set(kd_kept_fall_reader ${kd_golden_check_dir}/kept_fall_read.cpp)
  endif()
  add_executable(kd_golden_fall_check ${kd_golden_check_dir}/golden_fall_check.cpp
                 ${kd_golden_check_dir}/golden_falls.cpp ${kd_golden_check_dir}/kept_falls.cpp
                 ${kd_kept_fall_reader} ${PROJECT_SOURCE_DIR}/tools/replay/replay.cpp)
  target_link_libraries(kd_golden_fall_check PRIVATE kd_sound_choice kd_sim kd_falls)
  target_include_directories(kd_golden_fall_check PRIVATE ${PROJECT_SOURCE_DIR})
  if(EMSCRIPTEN)
    # A program for node that reads the files where they are. (Compiled
    # synchronously: this emscripten's loader would fetch() the .wasm under a
    # node that has fetch, which takes no file path.)
    target_link_options(kd_golden_fall_check PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
                        -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
                        "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']")
  endif()
endfunction()

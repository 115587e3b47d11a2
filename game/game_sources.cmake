# The game's sources by subsystem, named once for every build that compiles
# them: the main build (game/*/CMakeLists.txt) and the fuzz targets, which
# compile them again with clang. The program's entry points are no library's
# (programs/).
set(kd_game_dir ${CMAKE_CURRENT_LIST_DIR})
set(KD_SIM_SOURCES)
foreach(source bottle.cpp collisions.cpp opponent_steering.cpp rules_fingerprint.cpp sim_math.cpp world_setup.cpp
               world_step.cpp)
  list(APPEND KD_SIM_SOURCES ${kd_game_dir}/sim/${source})
endforeach()
set(KD_SOUND_SOURCES ${kd_game_dir}/assets/sound_effects.cpp)
set(KD_ASSETS_SOURCES)
foreach(source error_report.cpp texture.cpp texture_slots.cpp)
  list(APPEND KD_ASSETS_SOURCES ${kd_game_dir}/assets/${source})
endforeach()
set(KD_RENDER_SOURCES)
foreach(source end_screen.cpp mesh_drawer.cpp scene_renderer.cpp watch_bar.cpp)
  list(APPEND KD_RENDER_SOURCES ${kd_game_dir}/render/${source})
endforeach()
set(KD_SHELL_SOURCES)
foreach(source display_mode.cpp fall_race.cpp fall_watch.cpp frame_driver.cpp game_app.cpp input.cpp win_main.cpp)
  list(APPEND KD_SHELL_SOURCES ${kd_game_dir}/shell/${source})
endforeach()

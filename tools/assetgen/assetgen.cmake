# The asset generator for every build that runs it (the main build, the
# Windows build's host tools, the fuzz targets' seed corpora): its sources,
# and the fourteen files it makes, named as the game reads them.
set(KD_ASSETGEN_SOURCES)
foreach(source main.cpp canvas.cpp glyphs.cpp ground.cpp clouds.cpp bottle_skins.cpp
               title_and_digits.cpp icon.cpp sounds.cpp file_writers.cpp gen_math.cpp)
  list(APPEND KD_ASSETGEN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source})
endforeach()
# (its sin and cos are the world's)
list(APPEND KD_ASSETGEN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../../game/sim/sim_math.cpp)
# Everything but the program's main, for tools that draw with its pieces
# (and the browser's generator, site/CMakeLists.txt).
set(KD_ASSETGEN_PIECES ${KD_ASSETGEN_SOURCES})
list(REMOVE_AT KD_ASSETGEN_PIECES 0)

# kd_assetgen_options(<target>): what every target compiling the generator's
# sources needs so that each build makes the same bytes (gen_math.h):
# floating-point contraction off, so no compiler fuses a multiply and an add
# into one rounding on one platform and not on another.
function(kd_assetgen_options target)
  target_compile_options(${target} PRIVATE -ffp-contract=off)
endfunction()

set(KD_ASSET_NAMES air.bmp flaska.bmp lahev2.bmp oblaka.bmp vontgame.bmp vontgame_en.bmp font.bmp
    tuk01.wav tuk02.wav tuk03.wav tukm01.wav tukm02.wav tukm03.wav zblunk.wav)

# kd_asset_files(<variable> <folder>): the fourteen files' paths in folder.
function(kd_asset_files variable folder)
  set(files)
  foreach(name ${KD_ASSET_NAMES})
    list(APPEND files ${folder}/${name})
  endforeach()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

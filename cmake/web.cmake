# The browser build, included by the top-level CMakeLists.txt when building
# with emscripten (cmake/emscripten.sh configures it):
# - the game's own libraries on the web backend (platform/web), linked into
#   game.js and game.wasm;
# - the fourteen assets from the asset generator and the pages' icon, built
#   natively as in the Windows build (cmake/host-tools);
# - the site in <build>/site: the setup page (launcher/web), the game page
#   and the rest of the site (site/), the assets;
# - the golden falls' check for node, kd_golden_fall_check.js (tests/sim).
add_compile_options(-Wall -Wextra -Werror)
# Built for size: what the page fetches before its first frame is what a
# player on a slow line waits for (the generator's workers, which must be
# quick, are built for speed instead, site/CMakeLists.txt).
add_compile_options(-Oz)
include_directories(${PROJECT_SOURCE_DIR})

# The game's libraries name OpenGL and GLU; here the web backend provides
# both (platform/web/gl/gl_layer.cpp), so the targets carry nothing.
add_library(OpenGL::GL INTERFACE IMPORTED)
add_library(OpenGL::GLU INTERFACE IMPORTED)

include(${PROJECT_SOURCE_DIR}/tools/assetgen/assetgen.cmake)
include(ExternalProject)
set(KD_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(KD_HOST_ASSETGEN ${KD_HOST_TOOLS_DIR}/kd_assetgen)
set(KD_HOST_DESKTOP_ICONS ${KD_HOST_TOOLS_DIR}/kd_desktop_icons)
set(KD_HOST_LAYOUT_JSON ${KD_HOST_TOOLS_DIR}/kd_setup_layout_json)
ExternalProject_Add(kd_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/host-tools
  BINARY_DIR ${KD_HOST_TOOLS_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DKD_HOST_TEST_TOOLS=OFF -DKD_HOST_WEB_TOOLS=ON
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${KD_HOST_ASSETGEN} ${KD_HOST_DESKTOP_ICONS} ${KD_HOST_LAYOUT_JSON})

# kd_js_constants(<target> <output.js> <headers>...): a target that writes
# the numbers of the headers as the scripts' constants (js_constants.cmake).
function(kd_js_constants target output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} "-DHEADERS=${ARGN}"
            -P ${PROJECT_SOURCE_DIR}/cmake/js_constants.cmake
    DEPENDS ${ARGN} ${PROJECT_SOURCE_DIR}/cmake/js_constants.cmake
    COMMENT "Writing the numbers of ${ARGN} for the scripts"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${output})
endfunction()

# kd_web_loading_page(<var> <page> <output> <site folder> <files>...): in
# <var> the command that writes the page with its loading bar put in, counting
# the files it loads by their sizes in the folder (tools/web/make_loading.js)
# and checking them (site/loading_checks.js); a --script=<file> among the
# files puts that script in with the bar's;
# KD_WEB_LOADING_FILES are what the page is made of besides itself.
set(KD_WEB_LOADING_FILES ${PROJECT_SOURCE_DIR}/tools/web/make_loading.js ${PROJECT_SOURCE_DIR}/site/loading.html
    ${PROJECT_SOURCE_DIR}/site/loading_progress.js ${PROJECT_SOURCE_DIR}/site/loading.js
    ${PROJECT_SOURCE_DIR}/site/loading_checks.js ${PROJECT_SOURCE_DIR}/site/game_address.js
    ${PROJECT_SOURCE_DIR}/texts/player_texts.h)
function(kd_web_loading_page var page output folder)
  set(site ${PROJECT_SOURCE_DIR}/site)
  set(${var} COMMAND node ${PROJECT_SOURCE_DIR}/tools/web/make_loading.js ${page} ${output} ${folder}
      ${PROJECT_SOURCE_DIR}/texts/player_texts.h ${site}/loading.html ${site}/loading_progress.js ${site}/loading.js
      --script=${site}/loading_checks.js ${ARGN} PARENT_SCOPE)
endfunction()

# The site's folder: the setup page's program (launcher/web) and the site's
# other files (site/) are made into it.
set(KD_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${KD_SITE_DIR})

add_subdirectory(platform)
add_subdirectory(falls)
add_subdirectory(game)
add_subdirectory(launcher)
add_subdirectory(programs)
# (site/'s build files go beside the site, not into it: <build>/site is what
# a host serves)
add_subdirectory(site ${CMAKE_BINARY_DIR}/site_build)

# The test site (<build>/test-site): pages that only the tests open, with
# their programs; never part of the site. GoogleTest is compiled here from
# Debian's sources, without threads.
if(KD_BUILD_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_subdirectory(tests/platform_contract)
  # The site again with a game whose page the tests can watch and steer
  # (tests/platform_web/test_probe.js): the site's files but its game.
  set(kd_test_site_dir ${CMAKE_BINARY_DIR}/test-site)
  kd_web_game_program(kd_web_game_test ${kd_test_site_dir} kd_web_probe_test)
  # (compressed as the site's, so that make bench-web weighs what a host sends)
  add_custom_command(TARGET kd_web_game_test POST_BUILD
    COMMAND node ${PROJECT_SOURCE_DIR}/tools/web/precompress.js ${kd_test_site_dir}/game.js ${kd_test_site_dir}/game.wasm
    VERBATIM)
  # Its game page counts its own program's sizes.
  kd_web_loading_page(kd_test_game_page ${KD_WEB_GAME_PAGE} ${kd_test_site_dir}/game.html ${kd_test_site_dir}
                      ${KD_WEB_GAME_PAGE_FILES})
  add_custom_target(kd_test_site ALL
    COMMAND ${CMAKE_COMMAND} -DFROM=${CMAKE_BINARY_DIR}/site -DTO=${kd_test_site_dir}
            -P ${PROJECT_SOURCE_DIR}/cmake/test_site.cmake
    ${kd_test_game_page}
    COMMAND node ${PROJECT_SOURCE_DIR}/tools/web/precompress.js ${kd_test_site_dir}/game.html
    DEPENDS kd_site kd_web_game_test kd_web_contract
    COMMENT "Copying the site into the test site"
    VERBATIM)
  # The golden falls' check program for node (tests/web/golden_fall_test.js).
  include(${PROJECT_SOURCE_DIR}/tests/sim/golden_check.cmake)
  kd_add_golden_fall_check()
endif()

# The browser build, included by the top-level CMakeLists.txt when building
# with emscripten (cmake/emscripten.sh configures it):
# - the game's own libraries on the web backend (platform/web), linked into
#   game.js and game.wasm;
# - the fourteen assets from the asset generator and the pages' icon, built
#   natively as in the Windows build (cmake/host-tools);
# - the site in <build>/site: the setup page, the game page, the assets;
# - the golden falls' check for node, kd_golden_fall_check.js (tests/sim).
add_compile_options(-Wall -Wextra -Werror)
include_directories(${PROJECT_SOURCE_DIR})

# The game's libraries name OpenGL and GLU; here the web backend provides
# both (platform/web/web_gl.cpp), so the targets carry nothing.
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

add_subdirectory(platform)
add_subdirectory(game)
add_subdirectory(launcher)
add_subdirectory(web)
# The golden falls' check program for node (tests/web/golden_fall_test.js).
include(${PROJECT_SOURCE_DIR}/tests/sim/golden_check.cmake)
kd_add_golden_fall_check()

# The Windows build's own pieces, included by the top-level CMakeLists.txt
# when cross-compiling for Windows (cmake/mingw-w64-x86_64.cmake):
# - everything linked statically, so the programs need no DLL beyond the
#   system's (no libstdc++, libgcc or winpthread beside them);
# - the host tools (asset generator, icon writer, the tests' X probe)
#   built natively as a project of their own, since the cross build cannot
#   run what it compiles;
# - the fourteen assets in the run folder and the icon for the resources;
# - kd_windows_package: the folder with both programs and the assets, zipped.
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)
# Windows' own GL/gl.h stops at OpenGL 1.1; the one later constant the game
# uses comes from the driver (every driver since OpenGL 1.2 has it), with the
# value GL/glext.h gives it.
add_compile_definitions(GL_CLAMP_TO_EDGE=0x812F)
add_link_options(-static)

include(ExternalProject)
set(KD_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(KD_HOST_ASSETGEN ${KD_HOST_TOOLS_DIR}/kd_assetgen)
set(KD_HOST_ICON_WRITER ${KD_HOST_TOOLS_DIR}/kd_icon_writer)
set(KD_HOST_XPROBE ${KD_HOST_TOOLS_DIR}/kd_e2e_xprobe)
set(kd_host_byproducts ${KD_HOST_ASSETGEN} ${KD_HOST_ICON_WRITER})
if(KD_BUILD_TESTS)
  list(APPEND kd_host_byproducts ${KD_HOST_XPROBE})
endif()
ExternalProject_Add(kd_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/host-tools
  BINARY_DIR ${KD_HOST_TOOLS_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DKD_HOST_TEST_TOOLS=${KD_BUILD_TESTS}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${kd_host_byproducts})

include(${PROJECT_SOURCE_DIR}/tools/assetgen/assetgen.cmake)
kd_asset_files(kd_asset_files ${KD_RUN_DIR})
set(KD_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(KD_ICON_FILE ${KD_GENERATED_DIR}/kelvadro.ico)
add_custom_command(
  OUTPUT ${kd_asset_files} ${KD_ICON_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KD_RUN_DIR} ${KD_GENERATED_DIR}
  COMMAND ${KD_HOST_ASSETGEN} ${KD_RUN_DIR} ${KD_GENERATED_DIR}/kd_icon32.h
  COMMAND ${KD_HOST_ICON_WRITER} ${KD_ICON_FILE}
  DEPENDS kd_host_tools
  COMMENT "Generating the game's pictures and sounds and the programs' icon"
  VERBATIM)
add_custom_target(kd_game_assets ALL DEPENDS ${kd_asset_files} ${KD_ICON_FILE})

# Resource scripts find the icon and the manifest by these folders; a target
# with resources adds it with kd_use_windows_resources(<target>).
function(kd_use_windows_resources target)
  target_include_directories(${target} PRIVATE ${KD_GENERATED_DIR}
                             ${PROJECT_SOURCE_DIR}/programs)
  add_dependencies(${target} kd_game_assets)
  set_property(SOURCE ${ARGN} APPEND PROPERTY OBJECT_DEPENDS ${KD_ICON_FILE}
               ${PROJECT_SOURCE_DIR}/programs/kelvadro.manifest)
endfunction()

if(NOT KD_WINDOWS_PACKAGE_DIR)
  set(KD_WINDOWS_PACKAGE_DIR ${CMAKE_BINARY_DIR})
endif()
set(kd_package_folder ${KD_WINDOWS_PACKAGE_DIR}/kelvadro-windows)
add_custom_target(kd_windows_package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${kd_package_folder}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${kd_package_folder}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Kelvadro> $<TARGET_FILE:KDSetup>
          ${kd_asset_files} ${kd_package_folder}
  COMMAND ${CMAKE_COMMAND} -E chdir ${KD_WINDOWS_PACKAGE_DIR}
          ${CMAKE_COMMAND} -E tar cf kelvadro-windows.zip --format=zip kelvadro-windows
  DEPENDS Kelvadro KDSetup kd_game_assets
  COMMENT "Packing kelvadro-windows.zip"
  VERBATIM)

# The Windows build's own pieces, included by the top-level CMakeLists.txt
# when cross-compiling for Windows (cmake/mingw-w64-x86_64.cmake):
# - everything linked statically, so the programs need no DLL beyond the
#   system's (no libstdc++, libgcc or winpthread beside them);
# - the host tools (asset generator, icon writer, the tests' X probe)
#   built natively as a project of their own, since the cross build cannot
#   run what it compiles;
# - the fourteen assets in the run folder and the icon for the resources;
# - the version information for the resources (kd_version.h);
# - kd_windows_package: the folder with both programs stripped, the assets,
#   a README and the licences, zipped, and the installer made from it.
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
               ${PROJECT_SOURCE_DIR}/programs/kelvadro.manifest ${KD_GENERATED_DIR}/kd_version.h)
endfunction()

# The version for the resources (kd_version.h) and the packages' names.
foreach(part MINOR PATCH)
  set(KD_VERSION_${part} "${PROJECT_VERSION_${part}}")
  if("${KD_VERSION_${part}}" STREQUAL "")
    set(KD_VERSION_${part} 0)
  endif()
endforeach()
set(KD_PUBLISHER "Vontarka Game")
set(KD_COPYRIGHT "Copyright 2026 ${KD_PUBLISHER} and the Kelvadro developers")
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kd_version.h.in
               ${KD_GENERATED_DIR}/kd_version.h @ONLY)

# kd_windows_package: the folder kelvadro-windows with both programs stripped
# (the run folder keeps them whole, for debugging), the fourteen assets, the
# README.txt and LICENCES.txt (CRLF, for Notepad); the same folder as
# kelvadro-<version>-windows.zip, and the installer
# kelvadro-<version>-windows-setup.exe made from it by Debian's makensis.
if(NOT KD_WINDOWS_PACKAGE_DIR)
  set(KD_WINDOWS_PACKAGE_DIR ${CMAKE_BINARY_DIR})
endif()
find_program(KD_MAKENSIS makensis)
if(NOT KD_MAKENSIS)
  message(FATAL_ERROR "makensis (Debian's nsis) builds the Windows installer: "
                      "bash tools/install-deps.sh windows installs it")
endif()
set(kd_package_folder ${KD_WINDOWS_PACKAGE_DIR}/kelvadro-windows)
set(kd_package_base kelvadro-${PROJECT_VERSION}-windows)
set(kd_package_zip ${KD_WINDOWS_PACKAGE_DIR}/${kd_package_base}.zip)
set(kd_package_setup ${KD_WINDOWS_PACKAGE_DIR}/${kd_package_base}-setup.exe)
set(kd_package_texts ${KD_GENERATED_DIR}/README.txt ${KD_GENERATED_DIR}/LICENCES.txt)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in
               ${KD_GENERATED_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/LICENCES.txt
               ${KD_GENERATED_DIR}/LICENCES.txt @ONLY NEWLINE_STYLE CRLF)

# The installer's list of files, by name: what it copies and what its
# uninstaller deletes are the same list.
set(kd_package_names Kelvadro.exe KDSetup.exe README.txt LICENCES.txt)
foreach(asset IN LISTS kd_asset_files)
  get_filename_component(name ${asset} NAME)
  list(APPEND kd_package_names ${name})
endforeach()
set(kd_install_lines "")
set(kd_delete_lines "")
foreach(name IN LISTS kd_package_names)
  string(APPEND kd_install_lines "  File \"${kd_package_folder}/${name}\"\n")
  string(APPEND kd_delete_lines "  Delete \"$INSTDIR\\${name}\"\n")
endforeach()
set(kd_nsis_files ${KD_GENERATED_DIR}/kd_files.nsh)
file(CONFIGURE OUTPUT ${kd_nsis_files} CONTENT
     "!macro KdInstallFiles\n${kd_install_lines}!macroend\n!macro KdDeleteFiles\n${kd_delete_lines}!macroend\n")

add_custom_target(kd_windows_package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${kd_package_folder}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${kd_package_folder}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Kelvadro> $<TARGET_FILE:KDSetup>
          ${kd_asset_files} ${kd_package_texts} ${kd_package_folder}
  COMMAND ${CMAKE_STRIP} --strip-all ${kd_package_folder}/Kelvadro.exe ${kd_package_folder}/KDSetup.exe
  COMMAND ${CMAKE_COMMAND} -E rm -f ${kd_package_zip} ${kd_package_setup}
  COMMAND ${CMAKE_COMMAND} -E chdir ${KD_WINDOWS_PACKAGE_DIR}
          ${CMAKE_COMMAND} -E tar cf ${kd_package_zip} --format=zip kelvadro-windows
  COMMAND ${KD_MAKENSIS} -V2 -NOCD -DKD_VERSION=${PROJECT_VERSION}
          -DKD_VERSION_QUAD=${PROJECT_VERSION_MAJOR}.${KD_VERSION_MINOR}.${KD_VERSION_PATCH}.0
          "-DKD_PUBLISHER=${KD_PUBLISHER}" -DKD_FILE_LIST=${kd_nsis_files}
          -DKD_ICON=${KD_ICON_FILE} -DKD_OUTFILE=${kd_package_setup}
          ${PROJECT_SOURCE_DIR}/packaging/windows/kelvadro.nsi
  DEPENDS Kelvadro KDSetup kd_game_assets ${kd_package_texts} ${kd_nsis_files}
          ${PROJECT_SOURCE_DIR}/packaging/windows/kelvadro.nsi
  COMMENT "Packing ${kd_package_base}.zip and ${kd_package_base}-setup.exe"
  VERBATIM)

# Kelvadro installed as a Linux game, and its Debian package:
#   bin/kelvadro                        starts the setup dialog in the assets' folder
#   libexec/kelvadro/{Kelvadro,KDSetup} the two programs, side by side (the dialog
#                                       starts the game beside itself)
#   share/kelvadro/                     the fourteen pictures and sounds
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man6,
#   share/doc/kelvadro                  the desktop's entry, icons, manual, docs
# The game keeps its rule of reading pictures and sounds from its working
# directory; the start script provides that directory.
# Debian's policy for games wants the command in games/ and the data in
# share/games/: make package configures -DCMAKE_INSTALL_BINDIR=games and
# -DKD_INSTALL_ASSETDIR=share/games/kelvadro.
include(GNUInstallDirs)

set(KD_APP_ID cz.vontarka.Kelvadro)
set(KD_INSTALL_PROGRAMDIR ${CMAKE_INSTALL_LIBEXECDIR}/kelvadro CACHE STRING
    "Folder of the game and its setup dialog, relative to the prefix")
set(KD_INSTALL_ASSETDIR ${CMAKE_INSTALL_DATADIR}/kelvadro CACHE STRING
    "Folder of the game's pictures and sounds, relative to the prefix")
# Debian wants the package's name here, not the project's.
set(KD_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvadro)
set(KD_ICON_SIZES 16 22 24 32 48 64 128 256)
set(KD_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(KD_PACKAGING_BUILD_DIR ${CMAKE_BINARY_DIR}/packaging)

foreach(dir PROGRAMDIR ASSETDIR)
  if(IS_ABSOLUTE "${KD_INSTALL_${dir}}")
    set(KD_FULL_${dir} ${KD_INSTALL_${dir}})
  else()
    set(KD_FULL_${dir} ${CMAKE_INSTALL_PREFIX}/${KD_INSTALL_${dir}})
  endif()
endforeach()

# The dialog starts the game in the assets' folder, which it finds from its
# own folder by this path (launcher/game_files.h).
if(IS_ABSOLUTE "${KD_INSTALL_PROGRAMDIR}" OR IS_ABSOLUTE "${KD_INSTALL_ASSETDIR}")
  set(kd_assets_from_programs ${KD_FULL_ASSETDIR})
else()
  file(RELATIVE_PATH kd_assets_from_programs /${KD_INSTALL_PROGRAMDIR} /${KD_INSTALL_ASSETDIR})
endif()
target_compile_definitions(kd_launcher_logic PRIVATE KD_ASSETS_FROM_PROGRAMS="${kd_assets_from_programs}")

# The programs and the assets.
install(TARGETS Kelvadro KDSetup RUNTIME DESTINATION ${KD_INSTALL_PROGRAMDIR})
include(${PROJECT_SOURCE_DIR}/tools/assetgen/assetgen.cmake)
kd_asset_files(kd_installed_assets ${KD_RUN_DIR})
install(FILES ${kd_installed_assets} DESTINATION ${KD_INSTALL_ASSETDIR})

# The start script finds the folders relative to itself when all three are
# relative to the prefix, so a DESTDIR or a moved tree works as installed.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${KD_INSTALL_PROGRAMDIR}"
   OR IS_ABSOLUTE "${KD_INSTALL_ASSETDIR}")
  set(KD_SCRIPT_ASSETDIR "'${KD_FULL_ASSETDIR}'")
  set(KD_SCRIPT_PROGRAMDIR "'${KD_FULL_PROGRAMDIR}'")
else()
  file(RELATIVE_PATH kd_to_assets /${CMAKE_INSTALL_BINDIR} /${KD_INSTALL_ASSETDIR})
  file(RELATIVE_PATH kd_to_programs /${CMAKE_INSTALL_BINDIR} /${KD_INSTALL_PROGRAMDIR})
  set(KD_SCRIPT_ASSETDIR "\"$here/${kd_to_assets}\"")
  set(KD_SCRIPT_PROGRAMDIR "\"$here/${kd_to_programs}\"")
endif()
configure_file(${KD_PACKAGING_DIR}/kelvadro.in ${KD_PACKAGING_BUILD_DIR}/kelvadro @ONLY)
install(PROGRAMS ${KD_PACKAGING_BUILD_DIR}/kelvadro DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop: menu entry, AppStream metadata, icons at every hicolor size.
install(FILES ${KD_PACKAGING_DIR}/${KD_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KD_PACKAGING_DIR}/${KD_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(kd_icon_theme ${CMAKE_BINARY_DIR}/icons/hicolor)
set(kd_icon_files "")
foreach(size ${KD_ICON_SIZES})
  set(file ${kd_icon_theme}/${size}x${size}/apps/${KD_APP_ID}.png)
  list(APPEND kd_icon_files ${file})
  install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(
  OUTPUT ${kd_icon_files}
  COMMAND kd_desktop_icons ${kd_icon_theme} ${KD_APP_ID} ${KD_ICON_SIZES}
  DEPENDS kd_desktop_icons
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(kd_desktop_icon_files ALL DEPENDS ${kd_icon_files})

# Manual pages and the changelog, gzipped as Debian wants them (-n: the same
# bytes on every build).
set(KD_VERSION ${PROJECT_VERSION})
set(KD_FULL_BINDIR ${CMAKE_INSTALL_FULL_BINDIR})
set(kd_gzipped_files "")
# The pages kelvadro (the command) and Kelvadro (the game program) differ only
# by case; the game's page is kept under another name, so that no two files of
# the tree collide on a file system that ignores case.
set(kd_man_pages kelvadro KDSetup Kelvadro)
set(kd_man_sources kelvadro KDSetup kelvadro-game)
foreach(page source IN ZIP_LISTS kd_man_pages kd_man_sources)
  configure_file(${KD_PACKAGING_DIR}/man/${source}.6.in ${KD_PACKAGING_BUILD_DIR}/man/${page}.6 @ONLY)
  list(APPEND kd_gzipped_files ${KD_PACKAGING_BUILD_DIR}/man/${page}.6)
endforeach()
configure_file(${KD_PACKAGING_DIR}/changelog ${KD_PACKAGING_BUILD_DIR}/changelog COPYONLY)
list(APPEND kd_gzipped_files ${KD_PACKAGING_BUILD_DIR}/changelog)
set(kd_gzip_outputs "")
foreach(file ${kd_gzipped_files})
  add_custom_command(
    OUTPUT ${file}.gz
    COMMAND gzip -9 -n -c -- ${file} > ${file}.gz
    DEPENDS ${file}
    COMMENT "Compressing ${file}")
  list(APPEND kd_gzip_outputs ${file}.gz)
endforeach()
add_custom_target(kd_gzipped_docs ALL DEPENDS ${kd_gzip_outputs})
foreach(page ${kd_man_pages})
  install(FILES ${KD_PACKAGING_BUILD_DIR}/man/${page}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
install(FILES ${KD_PACKAGING_DIR}/copyright ${KD_PACKAGING_BUILD_DIR}/changelog.gz
        DESTINATION ${KD_INSTALL_DOCDIR})

# Everything the install rules above copy, for builds that make nothing else
# (make install, make package).
add_custom_target(kd_installed)
add_dependencies(kd_installed Kelvadro KDSetup kd_game_assets kd_desktop_icon_files kd_gzipped_docs)

# The Debian package: `cpack -G DEB` in a build configured with the prefix
# /usr (make package). dpkg-shlibdeps works out the libraries it depends on.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvadro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vontarka Game")
# The same address as packaging/copyright, packaging/changelog and the
# metainfo's update contact.
set(CPACK_PACKAGE_CONTACT "Kelvadro developers <kelvadro@vontarka.cz>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "steer a falling bottle and collect water tanks (3D arcade game)")
# CPack puts the summary first, as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Kelvadro is a small full-screen 3D arcade game. You steer a bottle that
falls 6800 units towards the ground and try to collect as many as you can
of the 30 water tanks floating in a column around the middle of the play
area, while up to 31 computer-driven bottles take tanks away and bump into
yours.
.
A setup dialog comes first: screen resolution, number of opponents, visual
and sound effects, and the falls played before. Its texts and the game's
are Czech, or English for a player whose language is neither Czech nor
Slovak. The game needs OpenGL; it runs on Mesa's software renderer too.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

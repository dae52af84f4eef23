# Installing the way Linux desktop programs are installed, and the Debian package made from it.
#
#   cmake --install build [--prefix P]     P/bin, P/share/korvell, the menu entry, the icon, the
#                                          software-centre metadata and the manual pages
#   cd build && cpack -G DEB               korvell_<version>_<arch>.deb
#
# The installed data is read-only: each user's program folder is set up from it on first use
# (outside/environment.h has the rules).

include(GNUInstallDirs)

set(KORVELL_APP_ID org.korvellworks.Korvell)
set(KORVELL_INSTALL_RESOURCES ${CMAKE_INSTALL_DATADIR}/korvell)

# The programs find the installed data from their own folder, so an installation can be moved.
file(RELATIVE_PATH KORVELL_RESOURCES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/korvell)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/outside/environment.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS KORVELL_INSTALLED_RESOURCES="${KORVELL_RESOURCES_FROM_BIN}")

install(TARGETS korvell-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${KORVELL_INSTALL_RESOURCES}
        PATTERN README.md EXCLUDE)

set(korvell_man_pages korvell-cli "boxing simulator in the terminal")
if(KORVELL_BUILD_UI)
  install(TARGETS korvell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(packaging ${CMAKE_SOURCE_DIR}/packaging)
  install(FILES ${packaging}/${KORVELL_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging}/${KORVELL_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${packaging}/${KORVELL_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${packaging}/${KORVELL_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
  list(APPEND korvell_man_pages korvell "boxing simulator")
endif()

# The manual pages are written from the built programs' --help when installing (both answer it
# without a display), so they always match the programs.
while(korvell_man_pages)
  list(POP_FRONT korvell_man_pages program summary)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  install(CODE "
    file(MAKE_DIRECTORY \"${CMAKE_BINARY_DIR}/man\")
    execute_process(COMMAND sh \"${CMAKE_SOURCE_DIR}/tools/make_man_page.sh\"
                      \"$<TARGET_FILE:${program}>\" ${program} \"${summary}\" ${PROJECT_VERSION}
                      \"${page}\"
                    COMMAND_ERROR_IS_FATAL ANY)")
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endwhile()

# --- the Debian package ---------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvell)
set(CPACK_PACKAGE_VENDOR "Korvell Works")
set(CPACK_PACKAGE_CONTACT "Korvell Works")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "boxing simulator with round-by-round play-by-play")
set(CPACK_PACKAGE_DESCRIPTION
    "Korvell 2001 fights boxing bouts exchange by exchange on a live ring screen with\n"
    "play-by-play commentary, judges' cards and statistics. Around the single bout come fight\n"
    "cards with purses and play-money betting, tournaments, an unattended scheduler, record\n"
    "editors, rankings and printed reports. korvell-cli does all of it in the terminal.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link (Qt, SQLite, the C++ runtime) become the package's
# dependencies through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

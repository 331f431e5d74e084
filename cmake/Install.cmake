# What `cmake --install` puts into a prefix, laid out as a Linux desktop
# expects: the programs in bin/, the resources in share/slidora/ (where the
# game looks for them beside its own bin/), the desktop entry, AppStream data,
# icons and man pages. `cpack -G DEB` packages the same files (Package.cmake).
include(GNUInstallDirs)

set(SLIDORA_HOMEPAGE "https://slidora.example.org" CACHE STRING
    "The game's web page; the AppStream screenshot is HOMEPAGE/screenshots/level.png")
set(SLIDORA_LICENSE "LicenseRef-proprietary" CACHE STRING "The game's licence as an SPDX expression")
# The date of this version's release, for AppStream and the man pages.
set(SLIDORA_RELEASE_DATE "2026-12-26")

set(desktop_out ${CMAKE_BINARY_DIR}/desktop)
configure_file(desktop/slidora.desktop.in ${desktop_out}/${SLIDORA_APP_ID}.desktop @ONLY)
configure_file(desktop/slidora.metainfo.xml.in ${desktop_out}/${SLIDORA_APP_ID}.metainfo.xml @ONLY)
configure_file(desktop/man/slidora.6.in ${desktop_out}/slidora.6 @ONLY)
configure_file(desktop/man/slidora-levels.1.in ${desktop_out}/slidora-levels.1 @ONLY)

install(TARGETS slidora slidora-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game's own resources; the notes for those who edit them stay behind.
install(DIRECTORY resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/slidora
        PATTERN "*.md" EXCLUDE)
install(FILES ${desktop_out}/${SLIDORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_out}/${SLIDORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN ITEMS 48 128 256 512)
  install(FILES resources/icons/slidora-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${SLIDORA_APP_ID}.png)
endforeach()

# Man pages compressed as Debian installs them (gzip -9n: no name, no time,
# so the same bytes every build); plain where gzip is missing.
find_program(GZIP_PROGRAM gzip)
set(man_pages)
foreach(page IN ITEMS slidora.6 slidora-levels.1)
  string(REGEX MATCH "[0-9]$" section ${page})
  if(GZIP_PROGRAM)
    add_custom_command(OUTPUT ${desktop_out}/${page}.gz
      COMMAND ${GZIP_PROGRAM} -9nc ${desktop_out}/${page} > ${desktop_out}/${page}.gz
      DEPENDS ${desktop_out}/${page} VERBATIM)
    list(APPEND man_pages ${desktop_out}/${page}.gz)
    install(FILES ${desktop_out}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  else()
    install(FILES ${desktop_out}/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endif()
endforeach()
if(man_pages)
  add_custom_target(slidora_man_pages ALL DEPENDS ${man_pages})
endif()

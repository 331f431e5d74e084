# `cpack -G DEB` in the build folder: a Debian package of what
# `cmake --install` puts into /usr (Install.cmake).
set(CPACK_PACKAGE_NAME slidora)
set(CPACK_PACKAGE_VENDOR "The Slidora developers")
set(CPACK_PACKAGE_CONTACT "The Slidora developers <slidora@example.org>" CACHE STRING
    "The package's maintainer field")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-block puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Slide the blocks along their tracks and lead the red block out through the exit.\n250 levels in five difficulties, hints and a level editor with a solver.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SLIDORA_HOMEPAGE})
# The libraries the programs link, and the versions they need, come from
# dpkg-shlibdeps (dpkg-dev). Two needs it cannot see are added to them: the
# font the game draws its text with, and SDL_mixer, which the game opens at
# run time only when a window wants sound.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0")
include(CPack)

# `make package` (the `package` target): a Debian package of what `cmake --install` lays out,
# installed under /usr. Its Depends line is worked out by dpkg-shlibdeps (package dpkg-dev)
# from the shared libraries the program links, so it follows the Qt and libjpeg of the build host.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvex-setup)
set(CPACK_PACKAGE_VENDOR Tavrion)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tavrion support <support@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "settings utility for the Tavrion Morvex I/O board")
set(CPACK_PACKAGE_DESCRIPTION
    "Shows a photograph of the Morvex I/O board with highlight circles over its jumpers,
connectors and LEDs. Hovering a circle explains that place; on-screen jumpers and a list
of serial modes (RS-232, RS-422, RS-485 two- or four-wire, with or without termination)
show how to set the real jumpers. A help window offers a guided tour.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tavrion support <support@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/morvex-setup/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the program substitutes for its classic dialog fonts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)

include(CPack)

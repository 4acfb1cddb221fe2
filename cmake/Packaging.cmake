# `make package` (the `package` target): a Debian package of what `cmake --install` lays out,
# installed under /usr. Its Depends line is worked out by dpkg-shlibdeps (package dpkg-dev)
# from the shared libraries the program links, so it follows the Qt and libjpeg of the build host.
# Qt's platform plugins are loaded at run time, so no library link names them: the package that
# holds the X11 plugin (the program cannot start without it) is added to Depends, the one that
# holds the Wayland plugin (used without an X display) to Recommends.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvex-setup)
set(CPACK_PACKAGE_VENDOR Tavrion)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tavrion support <support@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "settings utility for the Tavrion Morvex I/O board")
# Lines of the long description stay within 80 characters (Debian's rule).
set(CPACK_PACKAGE_DESCRIPTION
    "Shows a photograph of the Morvex I/O board with highlight circles over its
jumpers, connectors and LEDs. Hovering a circle explains that place; on-screen
jumpers and a list of serial modes (RS-232, RS-422, RS-485 two- or four-wire,
with or without termination) show how to set the real jumpers. A help window
offers a guided tour.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tavrion support <support@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/morvex-setup/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Debian package that holds a file, or empty when dpkg does not know it.
function(owning_package path out)
  set(package "")
  if(path)
    execute_process(COMMAND dpkg-query -S ${path} OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0)
      string(REGEX MATCH "^[^:,]+" package "${owner}")
    endif()
  endif()
  set(${out} "${package}" PARENT_SCOPE)
endfunction()

set(platform_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/platforms)
set(xcb_plugin ${platform_plugins}/libqxcb.so)
owning_package("${xcb_plugin}" xcb_plugin_package)
if(NOT xcb_plugin_package)
  message(WARNING "The package of Qt's X11 platform plugin (${xcb_plugin}) is unknown; Depends will not name it")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${xcb_plugin_package}")

# The Wayland plugin is not needed to build, so it may be missing here: Debian's name for it then.
set(wayland_plugin_package qt6-wayland)
owning_package("${platform_plugins}/libqwayland-generic.so" found)
if(found)
  set(wayland_plugin_package ${found})
endif()
# The fonts the program substitutes for its classic dialog fonts (Liberation Sans first: its
# widths fit the layout's captions; DejaVu Sans after it), and Qt's own translations, which give
# its standard buttons and dialogs the program's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "${wayland_plugin_package}, fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n")

include(CPack)

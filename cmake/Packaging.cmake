# Installed form and Debian package of the program.
#
#   cmake --install build/default --prefix /usr      (DESTDIR=... for a staging tree)
#   cmake --build --preset default --target package  (build/default/spanlet_<version>_amd64.deb)
#
# The program and its command line, the desktop menu entry, AppStream metainfo,
# hicolor icons, manual pages and the Debian documentation files. The data
# files travel inside the executables, so the installed form needs the
# embedded build.
if(NOT TARGET spanlet)
    return()
endif()
if(NOT SPANLET_EMBED_RESOURCES)
    message(STATUS "Packaging off: the program reads its data files from the working directory")
    return()
endif()

include(GNUInstallDirs)

set(SPANLET_APP_ID org.spanlet.Spanlet)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)

# Directories that install creates get the usual modes whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS spanlet spanlet-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The command line's reports (Qt Gui), loaded by spanlet-cli from
# <prefix>/libexec/spanlet beside its own <prefix>/bin.
install(TARGETS spanlet-cli-report LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/spanlet)
install(FILES ${packaging_dir}/${SPANLET_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/${SPANLET_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The case file type, so that a file manager opens .spanlet files with the program.
install(FILES ${packaging_dir}/${SPANLET_APP_ID}.mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${SPANLET_APP_ID}.xml)
install(DIRECTORY ${packaging_dir}/icons/hicolor
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages and changelog go compressed, without a time stamp in the gzip
# header so that two builds of the same sources give the same package.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_out})
foreach(source spanlet.1 spanlet-cli.1 changelog)
    execute_process(
        COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${packaging_dir}/${source}
        OUTPUT_FILE ${packaging_out}/${source}.gz
        COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
        CMAKE_CONFIGURE_DEPENDS ${packaging_dir}/${source})
endforeach()
install(FILES ${packaging_out}/spanlet.1.gz ${packaging_out}/spanlet-cli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_dir}/copyright ${packaging_out}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/spanlet)

# Debian package: `make package`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spanlet)
set(CPACK_PACKAGE_VENDOR "The Spanlet developers")
set(CPACK_PACKAGE_CONTACT "The Spanlet developers <maintainers@spanlet.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for one straight beam")
set(CPACK_PACKAGE_DESCRIPTION
    "Spanlet analyses one straight beam with free, pinned or fixed ends under\n"
    "a point load, a partial uniform load or an applied moment. It shows the\n"
    "reactions, shear force, bending moment, stresses and deflection at a\n"
    "chosen position and their maxima along the beam, draws the model, shear,\n"
    "moment and deflection pictures, and writes a printable HTML calculation\n"
    "report that shows each formula beside its value. The command spanlet-cli\n"
    "computes one beam, or a CSV file of beams, without a display.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://spanlet.org")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Runtime dependencies (the Qt libraries and what they need) come from the
# built executable through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugin at run time, so no library links name it; the
# X11 one is in libqt6gui6, which the shared library dependencies pull in.

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/" "/\\\\.cache/")

include(CPack)

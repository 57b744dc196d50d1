# The Debian package (cpack -G DEB in a build tree; scripts/package makes it from a release build).
# Everything the program needs beside its binary lives in one private folder, /usr/lib/valdrex: the program finds
# Messenger, valdrex-setup, STAMM.DAT and the libraries next to itself (the binaries' RUNPATH is $ORIGIN), exactly as
# in a build tree. /usr/bin holds links to the programs a user starts: the program, the setup runner and the office
# program of the cable and ActiveSync transfer (valdrex-office).
set(VALDREX_PKG_DIR lib/valdrex)

set(pkg_programs Valdrex Messenger valdrex-office)
if(TARGET valdrex-setup)
    list(APPEND pkg_programs valdrex-setup)
endif()
set(pkg_libraries CePlatform TalvMFC TalvADOCE)
if(TARGET Setup)
    list(APPEND pkg_libraries Setup)
endif()
install(TARGETS ${pkg_programs} RUNTIME DESTINATION ${VALDREX_PKG_DIR})
install(TARGETS ${pkg_libraries} LIBRARY DESTINATION ${VALDREX_PKG_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/app/resources/masterdata/STAMM.DAT DESTINATION ${VALDREX_PKG_DIR})

set(pkg_links ${CMAKE_BINARY_DIR}/packaging/links)
file(MAKE_DIRECTORY ${pkg_links})
file(CREATE_LINK ../${VALDREX_PKG_DIR}/Valdrex ${pkg_links}/valdrex SYMBOLIC)
install(FILES ${pkg_links}/valdrex DESTINATION bin)
file(CREATE_LINK ../${VALDREX_PKG_DIR}/valdrex-office ${pkg_links}/valdrex-office SYMBOLIC)
install(FILES ${pkg_links}/valdrex-office DESTINATION bin)
if(TARGET valdrex-setup)
    file(CREATE_LINK ../${VALDREX_PKG_DIR}/valdrex-setup ${pkg_links}/valdrex-setup SYMBOLIC)
    install(FILES ${pkg_links}/valdrex-setup DESTINATION bin)
endif()

# The icon is the fir of the product logo, drawn by the program's own bitmap code.
set(pkg_icon ${CMAKE_BINARY_DIR}/packaging/valdrex.png)
add_custom_command(OUTPUT ${pkg_icon}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:make_icon> ${pkg_icon} 4
    DEPENDS make_icon VERBATIM)
add_custom_target(valdrex_icon ALL DEPENDS ${pkg_icon})
install(FILES ${pkg_icon} DESTINATION share/icons/hicolor/128x128/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/valdrex.desktop DESTINATION share/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME valdrex)
set(CPACK_PACKAGE_VERSION ${VALDREX_VERSION})
set(CPACK_PACKAGE_CONTACT "Valdrex developers <valdrex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Field data entry for standing-timber inventory")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# The program's fonts are found through fontconfig; the libraries come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
include(CPack)

# What `cmake --install` puts in place, and the Debian package CPack makes of
# it (scripts/package): both programs, the desktop entry and its icon, the
# user guide, the man pages and the bash completion.

install(TARGETS dbveltrix-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET dbveltrix)
  install(TARGETS dbveltrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/data/dbveltrix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/data/dbveltrix.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(FILES ${DBV_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${DBV_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
if(DBV_GUIDE)
  install(FILES ${DBV_GUIDE} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dbveltrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_VENDOR "DBVeltrix")
set(CPACK_PACKAGE_CONTACT "DBVeltrix developers <dbveltrix@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compare and synchronise SQL Server 7.0/2000 database schemas")
set(CPACK_PACKAGE_DESCRIPTION
    "DBVeltrix reads two databases (live, or saved as schema files), shows every difference object by object, "
    "builds one synchronisation script that keeps the target's data, and runs it batch by batch with breakpoints "
    "and rollback. It comes as a windowed program (dbveltrix) and a command-line program (dbveltrix-cli).")
set(CPACK_DEBIAN_PACKAGE_SECTION database)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DBV_HOMEPAGE_URL})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link are found by dpkg-shlibdeps; the FreeTDS
# ODBC driver is loaded at run time (live servers), the browser opener by the
# help command.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tdsodbc")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
include(CPack)

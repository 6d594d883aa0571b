# What `cmake --install` puts in place: both programs, the desktop entry and
# its icon, the user guide, the man pages and the bash completion.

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


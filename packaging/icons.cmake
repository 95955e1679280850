# The desktop icon, drawn at build time in every size it comes in and as a
# scalable image, into the hicolor theme under the application's name:
# share/icons/hicolor/{NxN,scalable}/apps/${ZORVAN_APP_ID}.{png,svg}.
if(NOT ZORVAN_ICON_PNGS OR NOT ZORVAN_ICON_SVG OR NOT ZORVAN_ICON_THEME_DIR)
  message(FATAL_ERROR "The artwork defines no desktop icons (ZORVAN_ICON_PNGS, ZORVAN_ICON_SVG)")
endif()
foreach(icon IN LISTS ZORVAN_ICON_PNGS ZORVAN_ICON_SVG)
  file(RELATIVE_PATH theme_path ${ZORVAN_ICON_THEME_DIR} ${icon})
  get_filename_component(theme_folder ${theme_path} DIRECTORY)
  get_filename_component(extension ${icon} LAST_EXT)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/${theme_folder} RENAME ${ZORVAN_APP_ID}${extension})
endforeach()

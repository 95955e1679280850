# The desktop icon, drawn at build time in every size it comes in, into the
# hicolor theme under the application's name:
# share/icons/hicolor/NxN/apps/${ZORVAN_APP_ID}.png.
if(NOT ZORVAN_ICON_PNGS OR NOT ZORVAN_ICON_THEME_DIR)
  message(FATAL_ERROR "The artwork defines no desktop icons (ZORVAN_ICON_PNGS)")
endif()
foreach(png IN LISTS ZORVAN_ICON_PNGS)
  file(RELATIVE_PATH theme_path ${ZORVAN_ICON_THEME_DIR} ${png})
  get_filename_component(theme_folder ${theme_path} DIRECTORY)
  install(FILES ${png} DESTINATION share/icons/${theme_folder} RENAME ${ZORVAN_APP_ID}.png)
endforeach()

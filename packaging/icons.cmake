# The desktop icon, drawn at build time in every size it comes in and as a
# scalable image, into the hicolor theme under the application's name:
# share/icons/hicolor/{NxN,scalable}/apps/${ZORVAN_APP_ID}.{png,svg}.
get_target_property(icon_pngs zorvan_artwork ZORVAN_ICON_PNGS)
get_target_property(icon_svg zorvan_artwork ZORVAN_ICON_SVG)
get_target_property(icon_theme_dir zorvan_artwork ZORVAN_ICON_THEME_DIR)
if(NOT icon_pngs OR NOT icon_svg OR NOT icon_theme_dir)
  message(FATAL_ERROR "The artwork defines no desktop icons (zorvan_artwork's ZORVAN_ICON_PNGS, ZORVAN_ICON_SVG)")
endif()
foreach(icon IN LISTS icon_pngs icon_svg)
  file(RELATIVE_PATH theme_path ${icon_theme_dir} ${icon})
  get_filename_component(theme_folder ${theme_path} DIRECTORY)
  get_filename_component(extension ${icon} LAST_EXT)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/${theme_folder} RENAME ${ZORVAN_APP_ID}${extension})
endforeach()

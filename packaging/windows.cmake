# Installing Velmora on Windows: one program folder holding velmora.exe and
# velmora-cli.exe, the Qt libraries and plugins the window loads (no others), the
# compiler's runtime libraries they need, the shipped update file and the licence; and
# its installer, made with NSIS (Debian's nsis package cross-builds it):
#   cmake --install build-windows-gui --prefix DIR     (the program folder)
#   cd build-windows-gui && cpack                     (Velmora-<version>-win64.exe)
# The installer puts a Start-menu entry that starts the program in its folder (the
# program directory is the current directory), and an uninstaller that removes what was
# installed and leaves the user's files (Velmora.INI, update.txt, the export files).

install(TARGETS velmora-cli RUNTIME DESTINATION .)
# The shipped update file keeps its own name; the installer copies it to update.txt
# when the folder has none, so an update file the user changed is neither replaced nor
# removed by the uninstaller.
install(FILES "${VELMORA_SHIPPED_UPDATE_FILE}" DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES copyright DESTINATION . RENAME COPYRIGHT.txt)

if(TARGET velmora)
    install(TARGETS velmora RUNTIME DESTINATION .)
    # Qt: the four libraries the program links, the Windows platform plugin and the
    # Windows style the window starts with.
    set(VELMORA_QT_LIBRARIES Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
    foreach(lib ${VELMORA_QT_LIBRARIES})
        install(FILES $<TARGET_FILE:${lib}> DESTINATION .)
    endforeach()
    foreach(plugin QWindowsIntegrationPlugin/platforms QWindowsVistaStylePlugin/styles)
        string(REPLACE "/" ";" plugin ${plugin})
        list(GET plugin 0 target)
        list(GET plugin 1 folder)
        if(NOT TARGET Qt6::${target})
            message(FATAL_ERROR "The Qt for Windows in use has no ${target}")
        endif()
        install(FILES $<TARGET_FILE:Qt6::${target}> DESTINATION ${folder})
    endforeach()

    # The runtime libraries of mingw-w64's compiler that the Qt libraries load (the
    # programs themselves may have them linked in).
    if(MINGW)
        foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
            execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
            if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
                message(FATAL_ERROR "The compiler's runtime library ${dll} was not found")
            endif()
            get_filename_component(path "${path}" REALPATH)
            install(FILES "${path}" DESTINATION .)
        endforeach()
    endif()
endif()

# ---------------------------------------------------------------- the NSIS installer
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Velmora)
set(CPACK_PACKAGE_VENDOR "The Velmora project")
set(CPACK_PACKAGE_VERSION ${VELMORA_DISPLAY_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Formula 1 World Championship results since 1950")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velmora)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Velmora)
set(CPACK_PACKAGE_FILE_NAME Velmora-${VELMORA_DISPLAY_VERSION}-win64)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer, as the program is: it runs where only 64-bit programs run (64-bit
# Wine without its 32-bit half among them).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_DISPLAY_NAME "Velmora ${VELMORA_DISPLAY_VERSION}")
set(CPACK_NSIS_PACKAGE_NAME "Velmora ${VELMORA_DISPLAY_VERSION}")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
if(TARGET velmora)
    set(VELMORA_INSTALLER_ICON ${PROJECT_BINARY_DIR}/src/gui/velmora.ico)
    set(CPACK_NSIS_MUI_ICON ${VELMORA_INSTALLER_ICON})
    set(CPACK_NSIS_MUI_UNIICON ${VELMORA_INSTALLER_ICON})
    set(CPACK_NSIS_INSTALLED_ICON_NAME velmora.exe)
    # The Start-menu entry starts the program in its own folder, its program directory.
    # (In the installer script's text: four backslashes here are one there, and NSIS quotes
    # with single quotes, which pass through CPack's own file unchanged.)
    set(CPACK_NSIS_CREATE_ICONS_EXTRA "
  SetOutPath '$INSTDIR'
  CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Velmora.lnk' '$INSTDIR\\\\velmora.exe' '' '$INSTDIR\\\\velmora.exe' 0")
    set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Velmora.lnk'")
endif()
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  IfFileExists '$INSTDIR\\\\update.txt' +2 0
  CopyFiles /SILENT '$INSTDIR\\\\${VELMORA_SHIPPED_UPDATE_NAME}' '$INSTDIR\\\\update.txt'")
include(CPack)

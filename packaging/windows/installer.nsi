; The Windows installer of Cat's-Claw: build-windows/catsclaw-<version>-setup.exe,
; made by makensis from the files the zip holds (cmake --install of the
; Windows build, stripped) and the demo universe the build made.
;
; It installs for the player alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\Cat's-Claw: the four programs, the table, the
; player's guide, the demo maker, the demo universe in demo\ and the game
; folder starter; Start-menu entries for the demo universe, a game folder of
; the player's choice, the guide and the uninstaller; an entry in the list
; of installed programs. The uninstaller removes each of these by name and
; nothing else: the reports and maps the player made stay, and so do the
; folders that hold them.
;
; makensis -DVERSION=2.2a -DSTAGE=<installed files> -DDEMO=<demo folder>
;          -DOUTFILE=<setup.exe> installer.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No file time is kept: the same files make the same installer.
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include x64.nsh

!define APP "Cat's-Claw"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\catsclaw"
!define SETTINGS_KEY "Software\Cat's-Claw"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${SETTINGS_KEY}" "InstallDir"
BrandingText "${APP} ${VERSION}"

!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "This installs ${APP} ${VERSION}, the hyperjump calculator, for you alone: no administrator rights are needed.$\r$\n$\r$\nThe Start menu gets an entry that opens it on a demo universe and one that opens it in your game folder."
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start ${APP} on the demo universe"
!define MUI_FINISHPAGE_RUN_FUNCTION StartOnDemo
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show the player's guide"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\copyright.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "0.0.0.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${APP}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${APP} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "see copyright.txt"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "${APP} is a 64-bit program: this Windows is 32-bit." /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

Function StartOnDemo
  SetOutPath "$INSTDIR\demo"
  Exec '"$INSTDIR\catsclaw.exe"'
FunctionEnd

Section "Cat's-Claw"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\catsclaw.exe"
  File "${STAGE}\catsclaw-table.exe"
  File "${STAGE}\catsclaw-universe.exe"
  File "${STAGE}\catsclaw-map.exe"
  File "${STAGE}\catsclaw.dat"
  File "${STAGE}\make-demo.cmd"
  File "${STAGE}\README.txt"
  File "${STAGE}\copyright.txt"
  File "${FOLDER_STARTER}"
  SetOutPath "$INSTDIR\demo"
  File "${DEMO}\catsclaw.dat"
  File "${DEMO}\xyplan.dat"
  File "${DEMO}\planet.nm"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; A shortcut starts in the folder SetOutPath named last.
  CreateDirectory "$SMPROGRAMS\${APP}"
  SetOutPath "$INSTDIR\demo"
  CreateShortCut "$SMPROGRAMS\${APP}\${APP} (demo universe).lnk" "$INSTDIR\catsclaw.exe" "" \
    "$INSTDIR\catsclaw.exe" 0 SW_SHOWNORMAL "" "The hyperjump calculator on the demo universe"
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\${APP}\${APP} in a game folder.lnk" "$INSTDIR\catsclaw-folder.exe" "" \
    "$INSTDIR\catsclaw.exe" 0 SW_SHOWNORMAL "" "Choose your game folder and start the calculator there"
  CreateShortCut "$SMPROGRAMS\${APP}\${APP} player's guide.lnk" "$INSTDIR\README.txt"
  CreateShortCut "$SMPROGRAMS\${APP}\Uninstall ${APP}.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP} ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\catsclaw.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${APP}\${APP} (demo universe).lnk"
  Delete "$SMPROGRAMS\${APP}\${APP} in a game folder.lnk"
  Delete "$SMPROGRAMS\${APP}\${APP} player's guide.lnk"
  Delete "$SMPROGRAMS\${APP}\Uninstall ${APP}.lnk"
  RMDir "$SMPROGRAMS\${APP}"

  ; By name: a report or a map the player keeps here stays, and so does
  ; the folder that holds it.
  Delete "$INSTDIR\demo\catsclaw.dat"
  Delete "$INSTDIR\demo\xyplan.dat"
  Delete "$INSTDIR\demo\planet.nm"
  RMDir "$INSTDIR\demo"
  Delete "$INSTDIR\catsclaw.exe"
  Delete "$INSTDIR\catsclaw-table.exe"
  Delete "$INSTDIR\catsclaw-universe.exe"
  Delete "$INSTDIR\catsclaw-map.exe"
  Delete "$INSTDIR\catsclaw-folder.exe"
  Delete "$INSTDIR\catsclaw.dat"
  Delete "$INSTDIR\make-demo.cmd"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\copyright.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd

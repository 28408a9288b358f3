; catsclaw-folder.exe, the installer's "Cat's-Claw in a game folder": asks
; for the game folder (the one chosen last is offered first), offers to copy
; the table catsclaw.dat into it when it has none, and starts catsclaw.exe
; there, with the report Catsclaw.txt, in a console window of its own.
; A folder given as the parameter (a folder dropped on it, or a shortcut's
; parameter) is taken without asking. It has no window of its own: its
; questions are message boxes, shown although it runs "silent".
;
; makensis -DOUTFILE=<catsclaw-folder.exe> -DVERSION=2.2a folder-starter.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true
SilentInstall silent
Name "Cat's-Claw in a game folder"
OutFile "${OUTFILE}"
Icon "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"

!include LogicLib.nsh
!include FileFunc.nsh

!define SETTINGS_KEY "Software\Cat's-Claw"

VIProductVersion "0.0.0.0"
VIAddVersionKey "ProductName" "Cat's-Claw"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Cat's-Claw in a game folder"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "see copyright.txt"

Section
  ${GetParameters} $0
  ; A parameter in quotes loses them.
  StrCpy $1 $0 1
  ${If} $1 == '"'
    StrCpy $0 $0 "" 1
    StrCpy $0 $0 -1
  ${EndIf}
  ReadRegStr $2 HKCU "${SETTINGS_KEY}" "GameFolder"
  ${Do}
    ${If} $0 == ""
      nsDialogs::SelectFolderDialog "Choose your game folder: the one that holds xyplan.dat and planet.nm." $2
      Pop $0
      ${If} $0 == "error"
        Quit
      ${EndIf}
    ${EndIf}
    ${If} ${FileExists} "$0\xyplan.dat"
    ${AndIf} ${FileExists} "$0\planet.nm"
      ${Break}
    ${EndIf}
    MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "$0 holds no game: xyplan.dat and planet.nm are not both there.$\r$\n$\r$\nChoose another folder?" IDOK +2
    Quit
    StrCpy $2 $0
    StrCpy $0 ""
  ${Loop}

  ${IfNot} ${FileExists} "$0\catsclaw.dat"
    MessageBox MB_YESNO|MB_ICONQUESTION "$0 has no jump-vector table catsclaw.dat yet; Cat's-Claw needs it there.$\r$\n$\r$\nCopy it into this folder?" IDYES +2
    Quit
    CopyFiles /SILENT "$EXEDIR\catsclaw.dat" "$0"
  ${EndIf}
  WriteRegStr HKCU "${SETTINGS_KEY}" "GameFolder" "$0"
  ; The program starts in the folder SetOutPath makes the current one.
  SetOutPath "$0"
  Exec '"$EXEDIR\catsclaw.exe" -f'
SectionEnd

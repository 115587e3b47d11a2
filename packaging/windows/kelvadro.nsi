; The Windows installer, compiled on Linux by Debian's makensis (the build's
; kd_windows_package target, cmake/windows.cmake), which defines:
;   KD_VERSION      the project's version ("1.0")
;   KD_VERSION_QUAD the same as four numbers ("1.0.0.0")
;   KD_PUBLISHER    who publishes the game
;   KD_FILE_LIST    the generated list of files: the macros KdInstallFiles
;                   (File lines from the package folder) and KdDeleteFiles
;   KD_ICON         the programs' icon
;   KD_OUTFILE      the installer to write
;
; It installs for the current user only, with no administrator rights, into
; %LOCALAPPDATA%\Programs\Kelvadro; puts "Kelvadro" in the user's Start menu
; (KDSetup.exe, started in the installation folder); and registers its
; uninstaller in the user's list of programs. The uninstaller deletes the
; files it installed by name and the folder only if that leaves it empty:
; the player's kd.ini and kept falls live in %APPDATA%\kelvadro and are not
; touched. /S runs either silently.

; The programs are 64-bit, so the installer is too: Wine and Windows run it
; without a 32-bit layer.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "FileFunc.nsh"
!include "${KD_FILE_LIST}"

!define KD_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvadro"
!define KD_UNINSTALLER "Uninstall.exe"

Name "Kelvadro ${KD_VERSION}"
OutFile "${KD_OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kelvadro"
InstallDirRegKey HKCU "${KD_UNINSTALL_KEY}" "InstallLocation"
Icon "${KD_ICON}"
UninstallIcon "${KD_ICON}"
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The installer speaks the user's language where it is one of these two.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Czech.nlf"
LangString KdShortcutText ${LANG_ENGLISH} "Set up and start the Kelvadro game"
LangString KdShortcutText ${LANG_CZECH} "Nastavení a spuštění hry Kelvadro"

VIProductVersion "${KD_VERSION_QUAD}"
VIFileVersion "${KD_VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Kelvadro"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Kelvadro installer"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${KD_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${KD_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${KD_PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright 2026 ${KD_PUBLISHER} and the Kelvadro developers"

Section "Kelvadro"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !insertmacro KdInstallFiles
  WriteUninstaller "$INSTDIR\${KD_UNINSTALLER}"

  ; SetOutPath above makes the installation folder the shortcut's "Start in".
  CreateShortcut "$SMPROGRAMS\Kelvadro.lnk" "$INSTDIR\KDSetup.exe" "" \
    "$INSTDIR\KDSetup.exe" 0 SW_SHOWNORMAL "" "$(KdShortcutText)"

  WriteRegStr HKCU "${KD_UNINSTALL_KEY}" "DisplayName" "Kelvadro"
  WriteRegStr HKCU "${KD_UNINSTALL_KEY}" "DisplayVersion" "${KD_VERSION}"
  WriteRegStr HKCU "${KD_UNINSTALL_KEY}" "Publisher" "${KD_PUBLISHER}"
  WriteRegStr HKCU "${KD_UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\KDSetup.exe,0"
  WriteRegStr HKCU "${KD_UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KD_UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${KD_UNINSTALLER}"'
  WriteRegStr HKCU "${KD_UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${KD_UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${KD_UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KD_UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${KD_UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro KdDeleteFiles
  Delete "$INSTDIR\${KD_UNINSTALLER}"
  ; Only an empty folder goes: a file the player put there stays, with it.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Kelvadro.lnk"
  DeleteRegKey HKCU "${KD_UNINSTALL_KEY}"
SectionEnd

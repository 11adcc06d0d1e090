; The Windows installer of the Tarvo keypad programs: the programs with the
; libraries, plugins, help documents and keycap templates (Keycap_Labels)
; beside them, Start-menu entries for the editor and the loader, the .ckd and
; .upg file types, and an uninstaller.
; scripts/windows-installer makes it:
;   makensis -DVERSION=1.0.0 -DOUTFILE=setup.exe -DFILES_NSH=install-files.nsh
;            -DUNINSTALL_NSH=uninstall-files.nsh installer.nsi
; FILES_NSH installs every file of the program folder; UNINSTALL_NSH deletes those
; very files, then their folders when nothing else is left in them. The
; uninstaller never removes a folder with what is in it, since the user may have
; chosen a folder that holds other files, and it leaves the settings and
; definitions in Documents\Halvern alone.
;
; Per-machine into Program Files (the default for an administrator) or per-user
; into the user's Programs folder in AppData\Local; /AllUsers or /CurrentUser on
; the command line chooses, also with /S.

!ifndef VERSION | OUTFILE | FILES_NSH | UNINSTALL_NSH
    !error "Give VERSION, OUTFILE, FILES_NSH and UNINSTALL_NSH with -D"
!endif

Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Tarvo Keypad Tools"
!define PUBLISHER "Halvern"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TarvoKeypadTools"
!define DEFINITION_PROGID "KeywrightTarvo.Definition"
!define FIRMWARE_PROGID "TarvoLoad.Firmware"
; SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, NULL, NULL)
!define NOTIFY_ASSOCIATIONS "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
; A new installation goes where, and in the mode, the earlier one went.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"

!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
ShowInstDetails show
ShowUninstDetails show

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The same version information as the programs' own, which has no copyright line.
!pragma warning disable 9100
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"

; A file type opened by one of the programs: ".EXT" names the ProgID, which
; opens the file with "PROGRAM" "%1". Keys under Software\Classes of HKLM or
; HKCU, after the install mode.
!macro Associate EXT PROGID DESCRIPTION PROGRAM
    WriteRegStr SHCTX "Software\Classes\.${EXT}" "" "${PROGID}"
    WriteRegStr SHCTX "Software\Classes\.${EXT}\OpenWithProgids" "${PROGID}" ""
    WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "${DESCRIPTION}"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\${PROGRAM},0"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\${PROGRAM}" "%1"'
!macroend

; Takes back what Associate wrote: the ProgID, and the file type's link to it,
; while no other program has since taken the type over.
!macro Unassociate EXT PROGID
    DeleteRegKey SHCTX "Software\Classes\${PROGID}"
    DeleteRegValue SHCTX "Software\Classes\.${EXT}\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.${EXT}\OpenWithProgids"
    ReadRegStr $0 SHCTX "Software\Classes\.${EXT}" ""
    ${If} $0 == "${PROGID}"
        DeleteRegValue SHCTX "Software\Classes\.${EXT}" ""
    ${EndIf}
    DeleteRegKey /ifempty SHCTX "Software\Classes\.${EXT}"
!macroend

Function .onInit
    SetRegView 64
    !insertmacro MULTIUSER_INIT
FunctionEnd

Section "Programs"
    SectionIn RO
    !include "${FILES_NSH}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\KeywrightTarvo.lnk" "$INSTDIR\KeywrightTarvo.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\TarvoLoad.lnk" "$INSTDIR\TarvoLoad.exe"

    !insertmacro Associate ckd "${DEFINITION_PROGID}" "Tarvo key definition" KeywrightTarvo.exe
    !insertmacro Associate upg "${FIRMWARE_PROGID}" "Tarvo firmware upgrade" TarvoLoad.exe
    System::Call "${NOTIFY_ASSOCIATIONS}"

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\KeywrightTarvo.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The uninstaller removes the installation it belongs to: the one whose
; InstallLocation is its own folder, per-user or per-machine.
Function un.onInit
    SetRegView 64
    !insertmacro MULTIUSER_UNINIT
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
    ${AndIf} $1 != $INSTDIR
        Call un.MultiUser.InstallMode.CurrentUser
    ${ElseIf} $1 == $INSTDIR
    ${AndIf} $0 != $INSTDIR
        Call un.MultiUser.InstallMode.AllUsers
        ${If} $MultiUser.InstallMode != "AllUsers"
            MessageBox MB_OK|MB_ICONSTOP \
                "${PRODUCT} was installed for all users: removing it needs administrator rights." \
                /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
    ${EndIf}
FunctionEnd

Section "Uninstall"
    !insertmacro Unassociate ckd "${DEFINITION_PROGID}"
    !insertmacro Unassociate upg "${FIRMWARE_PROGID}"
    System::Call "${NOTIFY_ASSOCIATIONS}"

    Delete "$SMPROGRAMS\${PRODUCT}\KeywrightTarvo.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\TarvoLoad.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"

    !include "${UNINSTALL_NSH}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

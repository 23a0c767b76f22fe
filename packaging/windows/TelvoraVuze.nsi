; Per-user installer: no administrator rights, nothing written outside the user's profile.
; Built by build-packages.sh, which passes VERSION, STAGEDIR (telvora.exe, README.txt) and OUTFILE.

!ifndef VERSION | STAGEDIR | OUTFILE
  !error "define VERSION, STAGEDIR and OUTFILE (see build-packages.sh)"
!endif

Unicode true
; The executable is 64-bit only, and so is the installer: it then also runs under a 64-bit-only Wine.
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Telvora Vuze"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TelvoraVuze"
; The folder the application keeps its history and settings in (StoreFolder.cpp).
!define DATA_FOLDER "$LOCALAPPDATA\TelvoraVuze"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "Telvora"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "Telvora"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "nsDialogs.nsh"
!include "FileFunc.nsh"

Var RemoveData
Var RemoveDataBox

!define MUI_ABORTWARNING
; Remembered with the uninstall registration so that it goes with it.
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\telvora.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
UninstPage custom un.dataPageShow un.dataPageLeave
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "French"

LangString DataPageTitle ${LANG_ENGLISH} "Your history and settings"
LangString DataPageTitle ${LANG_FRENCH} "Votre historique et vos réglages"
LangString DataPageSubtitle ${LANG_ENGLISH} "Choose whether to keep them."
LangString DataPageSubtitle ${LANG_FRENCH} "Choisissez de les conserver ou non."
LangString DataPageText ${LANG_ENGLISH} "Your scan history and settings are kept in $\"${DATA_FOLDER}$\" and stay there unless you tick the box below, so that a later installation finds them again. Saved reports (in Downloads\Telvora Reports) are always kept."
LangString DataPageText ${LANG_FRENCH} "L'historique de vos analyses et vos réglages sont conservés dans $\"${DATA_FOLDER}$\" et y restent, sauf si vous cochez la case ci-dessous, pour qu'une installation ultérieure les retrouve. Les rapports enregistrés (dans Téléchargements\Telvora Reports) sont toujours conservés."
LangString DataPageBox ${LANG_ENGLISH} "Also remove my history and settings"
LangString DataPageBox ${LANG_FRENCH} "Supprimer aussi mon historique et mes réglages"

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Section "Install"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGEDIR}\telvora.exe"
  File "${STAGEDIR}\README.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\telvora.exe" "" "$INSTDIR\telvora.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Telvora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\telvora.exe$\""
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\Uninstall.exe$\""
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\Uninstall.exe$\" /S"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Function .onInstSuccess
  !insertmacro MUI_LANGDLL_SAVELANGUAGE
FunctionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
  ; Silent uninstalls keep the data unless the caller asks otherwise.
  StrCpy $RemoveData ${BST_UNCHECKED}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEDATA" $1
  ${IfNot} ${Errors}
    StrCpy $RemoveData ${BST_CHECKED}
  ${EndIf}
FunctionEnd

Function un.dataPageShow
  !insertmacro MUI_HEADER_TEXT "$(DataPageTitle)" "$(DataPageSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 60u "$(DataPageText)"
  Pop $0
  ${NSD_CreateCheckbox} 0 70u 100% 12u "$(DataPageBox)"
  Pop $RemoveDataBox
  ${NSD_SetState} $RemoveDataBox $RemoveData
  nsDialogs::Show
FunctionEnd

Function un.dataPageLeave
  ${NSD_GetState} $RemoveDataBox $RemoveData
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\telvora.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\Uninstall.exe"
  ; Not /r: anything the user put in the folder survives, and so does the folder with it.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${If} $RemoveData == ${BST_CHECKED}
    RMDir /r "${DATA_FOLDER}"
  ${EndIf}
SectionEnd

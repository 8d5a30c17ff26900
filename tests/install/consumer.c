/*
 * A program of someone else's, built against an installed MAIHQ7 only:
 * its header and its shared library, found through pkg-config or
 * find_package.  It checks a PANOSE number and maps one font.
 */
#include <stdio.h>
#include <string.h>

#include <maihq7.h>

int main(void) {
    static const BYTE number[10] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
    HGLOBAL session = NULL, available = NULL, requested = NULL, result;
    DWORD value = 7;
    char name[64] = "";
    if (!bMAIVerifyPANOSENumber(number)) return 1;
    if (rcMAIOpenMappingSession(&session, NULL, NULL, NULL, NULL, 0) != MAI_OK) return 2;
    if (rcMAIPackList(session, &available, (DWORD)MAI_TAG_NAME, "Consumer Sans", (DWORD)MAI_TAG_PANOSE, number,
                      (DWORD)MAI_TAG_END) != MAI_OK ||
        rcMAIPackList(session, &requested, (DWORD)MAI_TAG_NAME, "consumer sans", (DWORD)MAI_TAG_PANOSE, number,
                      (DWORD)MAI_TAG_HOSTVALUE, &value, (DWORD)MAI_TAG_END) != MAI_OK)
        return 3;
    result = hMAIMapRequest(session, available, requested, 2, 2, 1);
    if (result == NULL) return 4;
    wMAIUnpackList(session, result, 0, (DWORD)MAI_TAG_NAME, name, (DWORD)MAI_TAG_END);
    printf("MAIHQ7 %s: consumer sans -> %s\n", pMAIGetVersion(), name);
    rcMAIFreeList(session, result);
    rcMAIFreeList(session, requested);
    rcMAIFreeList(session, available);
    rcMAICloseMappingSession(session, MAI_CLOSE_DISCARD);
    return strcmp(name, "Consumer Sans") == 0 ? 0 : 5;
}

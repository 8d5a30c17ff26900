/*
 * The label of a default font: its name followed by a suffix from the
 * string table, always cut to the label field and terminated.
 */
#ifndef MAIHQ7_SETTINGS_FONT_LABEL_H
#define MAIHQ7_SETTINGS_FONT_LABEL_H

#include "settings/settings.h"

/* label (FONT_LABEL_SIZE bytes) = name + string `suffixId` (at most 41
 * characters); what does not fit the field is cut. */
void vBuildFontLabel(char *label, const char *name, UINT suffixId);

#endif

/*
 * What every dialog of the library stands on: showing, chaining and
 * centring dialogs, the font names in their controls, help and the pending
 * warning, with the template and control ids.
 */
#ifndef MAIHQ7_DIALOGS_PLUMBING_H
#define MAIHQ7_DIALOGS_PLUMBING_H

#include "dialogs/font_names.h"
#include "dialogs/messages.h"
#include "dialogs/show_dialog.h"
#include "resources/resource_ids.h"

#endif

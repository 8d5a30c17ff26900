/*
 * What every dialog of the library stands on: showing and chaining
 * dialogs, centring, the font combo box, fitting names into list columns,
 * the pending warning and help, with the template and control ids.
 */
#ifndef MAIHQ7_DIALOGS_PLUMBING_H
#define MAIHQ7_DIALOGS_PLUMBING_H

#include "dialogs/center_dialog.h"
#include "dialogs/close_chain.h"
#include "dialogs/fit_text.h"
#include "dialogs/font_combo.h"
#include "dialogs/help.h"
#include "dialogs/openers.h"
#include "dialogs/pending_message.h"
#include "dialogs/show_dialog.h"
#include "dialogs/sub_dialog.h"
#include "resources/resource_ids.h"

#endif

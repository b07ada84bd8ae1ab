// Small callbacks that the wizards' step dialogs register as they are: the
// welcome steps' opening callback and a body that always answers true.
#pragma once

#include "host/ui.h"

// Opening callback of a welcome step (`client` is the step): the dialog
// becomes the application's current dialog data and the prompt reads
// "Choose next to begin".
void ZR_WIZ_welcome_post_construct_cb(MT_dialog_p dialog, void* client);
// Always true: a group that is always open.
bool ZR_WIZ_return_true();
